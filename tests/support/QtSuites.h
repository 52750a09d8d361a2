#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Several Qt Test classes in one executable: each source file registers its
// class, and the shared main runs them all, one after the other.
using SuiteFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<SuiteFactory>& RegisteredSuites();

template <class Suite> struct RegisterSuite {
    RegisterSuite() {
        RegisteredSuites().push_back([] { return std::make_unique<Suite>(); });
    }
};

#define MORVISK_TEST_SUITE(Suite) static const RegisterSuite<Suite> Suite##Registration
