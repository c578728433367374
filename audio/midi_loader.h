// Reads "cars.mid" from the media folder into the sequencer's event table.
#pragma once

// Returns 0 when the header is rejected, 1 otherwise.
int LoadMusic();
