// The Qt application object with the Qt backend, for the program's main and the GUI tests.
#pragma once

#include <memory>

class QApplication;

namespace zqf {

class QtPlatform;

class QtApplication {
  public:
    QtApplication(int& argc, char** argv);
    ~QtApplication();
    QtPlatform& Platform() { return *platform_; }
    // Runs the event loop until the program ends; returns the exit status.
    int Run();

  private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QtPlatform> platform_;
};

}  // namespace zqf
