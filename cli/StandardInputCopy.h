// Standard input written into a file, so that it can be checked and read like any input.
#pragma once

#include <iosfwd>
#include <string>

namespace zqf {

// The copy lives in an owner-only temporary folder, removed with the object.
class StandardInputCopy {
  public:
    StandardInputCopy() = default;
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // The copy's path, or empty when it could not be made (error says why).
    std::string Make(std::istream& in, std::u16string& error);

  private:
    std::string folder_;
};

}  // namespace zqf
