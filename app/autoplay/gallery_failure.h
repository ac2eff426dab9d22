#pragma once

namespace wb {

class JobWoodTurning;

// Lets every chisel of the job's lathe reach 0.02 past the axis, as a lathe
// set to keep no wood around it does (each handler's _woodRemainDepth 0), so
// the bar can be cut away and the job fail the way a player fails it. Only
// the gallery uses it, for its picture of the fail screen: shipped lathes
// keep wood around the axis and cannot fail. Returns how many handlers it
// changed.
int LetTheChiselsReachTheAxis(JobWoodTurning& job);

}  // namespace wb
