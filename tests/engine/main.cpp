/*
 * Runs every registered test once GoogleTest has taken its flags from argv, with a global
 * environment and an extra listener that GoogleTest then owns.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineEnvironment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Mossden::Test::EngineEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append(new Mossden::Test::MeasurementCloser());
    // The exit status is zero only when every test passed.
    return RUN_ALL_TESTS();
}
