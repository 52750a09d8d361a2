/*
 * Keeps the program's one owner pointer, unowned and null until set.
 */
#include "widgets/FormOwner.h"

namespace {

TFormOwner* CurrentOwner = nullptr;

} // namespace

TFormOwner* FormOwner() {
    return CurrentOwner;
}

void SetFormOwner(TFormOwner* owner) {
    CurrentOwner = owner;
}
