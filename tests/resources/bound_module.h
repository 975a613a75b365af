// Binds the program's resource module for the length of one test.
#pragma once

#include <gtest/gtest.h>

#include "resources/resources.h"

class BoundModule : public ::testing::Test {
protected:
    void SetUp() override { previous_ = HostBindModule(&veldrakeModule); }
    void TearDown() override { HostBindModule(previous_); }
    const RESOURCEMODULE *previous_ = nullptr;
};
