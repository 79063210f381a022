#pragma once
// Directions on the compass: of a north/east vector, brought into 0..359, and as the panel
// shows a heading or a track.
#include <cstdint>

namespace trijet {

// Direction of a north/east vector, clockwise from north, 0 to 360. A north of 0 divides by
// zero: the direction is then exactly east or west (or NaN for the zero vector).
float directionOf(float north, float east);

// A whole direction at most one turn out brought into 0..359.
int16_t intoCompassRange(int16_t direction);

// An angle between two directions as -180 (left) to 180 (right), from any number of turns out.
float signedAngle(float degrees);

// Magnetic heading (or track) as the panel shows it, 0 to 359: rounded up by a half.
int16_t displayedHeading(float heading, float magneticVariation);

}  // namespace trijet
