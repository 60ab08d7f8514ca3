#pragma once

// The stat line and the unit stat panel of the card information views.
#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/MinionStatInfo.h"
