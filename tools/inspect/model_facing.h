// Which way a model's triangles face: the game culls back faces, so a mesh wound the wrong way
// shows its inside, and a dome meant to be seen from within must face its centre.
#pragma once

#include "render/model.h"

struct FacingCounts {
    long long outward;    // counter-clockwise side turned away from the centre of the bounds
    long long inward;     // turned toward it
    long long edgeOn;     // neither clearly (a floor seen from its own centre, a degenerate face)
    long long edgeOnUp;   // of those, the ones whose front is turned up (+y), as a floor's
    long long edgeOnDown; // and down
    long long againstNormals; // wound clockwise as seen from the side their normals point to
    double outwardArea;
    double inwardArea;
    double totalArea;
};

FacingCounts CountFacing(const Model& model);

// True for a model seen from within: most of its surface faces its centre.
bool SeenFromInside(const FacingCounts& counts);
