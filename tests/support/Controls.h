#pragma once

#include "widgets/TBitBtn.h"
#include "widgets/TButton.h"
#include "widgets/TComboBox.h"
#include "widgets/TEdit.h"
#include "widgets/TPanel.h"
#include "widgets/TSpinEdit.h"
#include "widgets/TTimer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QString>
#include <QtGlobal>

// A control or timer of one of the program's windows, found by the name its
// layout gives it ("Edit1", "Panel2", "Timer1" ...). Tests reach the
// controls this way, as a user's tools would, so that the windows keep their
// controls to themselves.
template <class T> T* Control(const QObject* window, const char* objectName) {
    T* control = window->findChild<T*>(QString::fromLatin1(objectName));
    if (!control) {
        qFatal("%s has no control named %s of the expected kind", qPrintable(window->objectName()),
               objectName);
    }
    return control;
}
