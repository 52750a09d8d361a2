#pragma once

#include <string>

// The user's answers as the rules read them, without knowing the windows that
// hold them: the main window answers for the name and the age, the options
// window for the picture collection and size.
class TNameAndAge {
public:
    virtual std::string Name() const = 0; // the name field's text
    virtual int Age() const = 0;          // the age field's value

protected:
    ~TNameAndAge() = default;
};

class TPictureChoice {
public:
    virtual int Collection() const = 0;  // the row chosen in the collection list
    virtual int PictureSize() const = 0; // the row chosen in the size list

protected:
    ~TPictureChoice() = default;
};
