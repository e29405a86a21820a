// The chooser of the common-words language, shown modally by the settings window: a list of
// the six languages and all six together, an accept and a cancel command.
#pragma once

#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"

namespace zqf {

class frmLanguageSelection : public Form {
  public:
    explicit frmLanguageSelection(Platform& platform);

    Label lblQuestion{*this, "lblQuestion"};
    ComboBox cboCommonWordsFiles{*this, "cboCommonWordsFiles"};
    CommandButton cmdAccept{*this, "cmdAccept"};
    CommandButton cmdCancel{*this, "cmdCancel"};

    // The index last accepted (0 English … 5 French, 6 all six), or -1 after Cancel; 0 until
    // the chooser is first used.
    int intLanguageSelected = 0;

  private:
    void Form_Load();
    void Form_Activate();
    void cboCommonWordsFiles_Click();
    void cmdAccept_Click();
    void cmdCancel_Click();
};

}  // namespace zqf
