// CMake wants a source file for every target, also for one that only has headers.
