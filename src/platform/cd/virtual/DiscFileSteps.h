#pragma once
// The steps of an image recorder's write, erase and commit (DiscCommit.h):
// each of their file operations ends with DiscFileStep(). A test that kills
// the process at a chosen step (to show that any step leaves the old disc or
// the new) sets the hook; the program never does, and without a hook a step
// does nothing. Only the recorder's own files and such a test include this.

// Marks the end of one file operation.
void DiscFileStep();

// Called at each step when set; null otherwise.
extern void (*DiscFileStepHook)();
