#pragma once

#include "widgets/TForm.h"

#include <memory>

class TNameAndAge;
class TPictureChoice;
namespace Ui {
class TForm2;
}

// What the offer window works with: where it reads the user's answers, and
// the windows it opens.
struct TOfferLinks {
    const TNameAndAge* User = nullptr;      // the main window
    const TPictureChoice* Choice = nullptr; // the options window's lists
    TForm* Options = nullptr;
    TForm* Progress = nullptr;
    TForm* About = nullptr;
};

// The picture offer that turns into the diagnosis.
class TForm2 : public TForm {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    void SetLinks(const TOfferLinks& links) { FLinks = links; }

private:
    class TOfferWindowAdapter;

    void ConnectEvents();

    void SetUpMemo();
    void FormCreate();
    void Button1Click(); // "Просмотреть"
    void Button2Click(); // "Отменить"
    void BitBtn1Click(); // "О программе"

    std::unique_ptr<Ui::TForm2> FUi;
    TOfferLinks FLinks;
    std::unique_ptr<TOfferWindowAdapter> FWindow;
};

extern TForm2* Form2;
