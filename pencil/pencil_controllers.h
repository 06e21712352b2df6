#pragma once
// The pencil controllers of every game mode, on the pencil rig's root; the game picks the one of the
// configured mode.
namespace pb {

struct PencilRig;

// Adds one controller per game mode to rig.root, then the controllers the two composite modes switch
// between, so that a choice by game mode meets the five mode controllers first.
void AddPencilControllers(const PencilRig& rig);

}  // namespace pb
