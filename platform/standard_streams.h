// The process's standard descriptors, made safe before anything else opens a file.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that the game was started without. A
// closed descriptor would otherwise go to the next file or connection opened (the display's,
// say), and a library writing its complaints to standard error would write into that.
void ReopenClosedStandardStreams();
