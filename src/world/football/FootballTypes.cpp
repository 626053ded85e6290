/*
 * Registers the match data, the match board and the football game's components in one call.
 */
#include "world/football/FootballTypes.h"

#include "engine/reflect/Type.h"
#include "world/football/FootBall.h"
#include "world/football/WorldCupManager.h"
#include "world/football/WorldCupTeam.h"

void RegisterFootballTypes() {
    Register<WorldCupManager, WorldCupTeam, FootBall, ShootBall, Ball, bordersController, guideLine>();
}
