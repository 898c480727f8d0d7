#pragma once
// The level's part of the closing summary line: outcome, stages cleared, touches spent, men made.

void AddLevelSummary();
