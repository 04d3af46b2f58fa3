#pragma once
// The fixture of the referee register's domain tests: one suite over several files, one class.
#include "domain/teams/RozhodciFixture.h"

class RozhodciTest : public RozhodciData {};
