// The desktop's colour depth, so a start that fails on a shallow display can say so.
#pragma once

// Bits per pixel of the first display's desktop mode; 0 when its pixels are in no format the
// platform can draw to (a palette display of 8 bits or fewer, say); -1 when it cannot be asked.
int DesktopBitsPerPixel();
