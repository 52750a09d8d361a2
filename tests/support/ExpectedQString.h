#pragma once

#include "tests/support/ExpectedTexts.h"

#include <QString>

#include <string_view>

// One of the tests' expected texts as Qt holds it.
inline QString ExpectedText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
