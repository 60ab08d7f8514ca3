#pragma once

// Every shared enumeration of the game and the client, for code that compares
// against several of them.

#include "framework/enums/ClientEnums.h"
#include "framework/enums/GameEnumsAToL.h"
#include "framework/enums/GameEnumsMToZ.h"
