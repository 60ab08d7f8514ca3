#pragma once

// The special kinds of units, buildings, spells and fusion units, selected
// by the unit-creation type, each in the header of the rules it shares with
// its neighbours.

#include "battle/units/ChannelledAttacks.h"
#include "battle/units/ChargedDash.h"
#include "battle/units/CountedSpecialAttacks.h"
#include "battle/units/FusionKinds.h"
#include "battle/units/PickedTargetsAndDash.h"
#include "battle/units/SpawnerBuildings.h"
#include "battle/units/SpawningUnits.h"
#include "battle/units/SpellKinds.h"
#include "battle/units/TavrishPup.h"
#include "battle/units/TowerBuildings.h"
