#pragma once

// Qt ends a program that can open no display with an abort, a core dump and
// the advice to reinstall. While a guard lives, that ends the program instead
// with one line on stderr and exit status 1. Qt's other messages meanwhile are
// held back and shown when the guard goes, once the display is open.
// Create one just before the application object, drop it just after.
class TDisplayGuard {
public:
    explicit TDisplayGuard(const char* programPath);
    ~TDisplayGuard();
    TDisplayGuard(const TDisplayGuard&) = delete;
    TDisplayGuard& operator=(const TDisplayGuard&) = delete;
};
