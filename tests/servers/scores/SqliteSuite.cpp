/*
 * Instantiates the ScoresServer suite once, with SQLite as its only database.
 */
#include "tests/servers/scores/ScoresFixture.h"

using ScoresServer = ScoresFixture;
INSTANTIATE_TEST_SUITE_P(Sqlite, ScoresServer, ::testing::Values(Database::Sqlite),
                         [](const auto&) { return std::string("OnSqlite"); });
