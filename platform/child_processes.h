// What every process the game forks starts as, and the box helpers among them, which a quit
// ends. The game's own code never forks; SDL does, to show a box (a copy of the game on X11,
// zenity on Wayland).
#pragma once

// Installs the fork hooks; first thing in main, before any thread starts. From then on a forked
// child has the default signal mask and dispositions of the quit signals, and it never runs
// the game's clean-up at exit (its at-exit handlers wait for threads only the game has).
// Later calls do nothing.
void WatchChildProcesses();

// Marks the span in which the game shows a box: a process forked meanwhile is its helper.
void SetBoxShowing(bool showing);

// Ends the box helpers still running, and nothing else: each helper handed the game a pidfd
// of itself when it began, so neither a process the game inherited nor a later one given a
// reused pid can be reached. Safe on any thread.
void EndBoxHelpers();
