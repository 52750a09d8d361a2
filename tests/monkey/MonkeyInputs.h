#pragma once

#include <QString>
#include <QStringList>

// What a bored or hostile user types or pastes into the two fields.
QStringList MonkeyNames();
QStringList MonkeyAges();
