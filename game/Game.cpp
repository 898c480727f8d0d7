// The game's rules live in the subsystem folders beside this file.
