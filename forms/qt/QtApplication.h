// The Qt application object with the Qt backend, for the program's main and the GUI tests.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace zqf {

class QtPlatform;

class QtApplication {
  public:
    QtApplication(int& argc, char** argv);
    ~QtApplication();
    QtPlatform& Platform() { return *platform_; }
    // Every window's icon: the icon theme's of that name, else the picture in fallbackFile.
    void SetWindowIcon(const std::string& themeName, const std::string& fallbackFile);
    // Runs the event loop until the program ends; returns the exit status.
    int Run();

  private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QtPlatform> platform_;
};

}  // namespace zqf
