// A point or direction in world units: three 32-bit floats, y is up.
#pragma once

struct Vec3 {
    float x;
    float y;
    float z;
};
