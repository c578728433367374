// What the platform's last failing call said, for the one line the game prints when it cannot
// start.
#pragma once

// Never null; empty when nothing has failed.
const char* PlatformLastError();
