#pragma once

namespace game {

// Marks the types that Mediator carries.
class ICommand {
 public:
  virtual ~ICommand() = default;
};

}  // namespace game
