// A control array: controls of one kind and one name told apart by index (txbFile(0),
// txbFile(1)); an event handler of the array receives the index of the element that raised it.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zqf {

class Form;

// T needs a constructor taking (form, name, index) and the public handler members that the On...
// methods assign.
template <class T>
class ControlArray {
  public:
    // The indexes should be distinct: for a repeated one emplace keeps the first control and the
    // second is destroyed.
    ControlArray(Form& form, const std::string& name, std::initializer_list<int> indexes) {
        for (int index : indexes) elements_.emplace(index, std::make_unique<T>(form, name, index));
    }

    // Indexes may have gaps, so this looks up a key, not a position; at() throws std::out_of_range
    // for an index without an element.
    T& operator()(int index) { return *elements_.at(index); }
    const T& operator()(int index) const { return *elements_.at(index); }
    int Count() const { return static_cast<int>(elements_.size()); }
    // Ascending, as the map orders its keys: an array built from {3, 0, 1} gives 0, 1, 3.
    std::vector<int> Indexes() const {
        std::vector<int> indexes;
        for (const auto& element : elements_) indexes.push_back(element.first);
        return indexes;
    }

    // Each element gets its own copy of the handler and of its index, so the caller's function
    // object need not outlive this call. A handler set earlier on an element is replaced.
    void OnClick(const std::function<void(int index)>& handler) {
        for (auto& [index, control] : elements_)
            control->onClick = [handler, i = index] { handler(i); };
    }
    void OnGotFocus(const std::function<void(int index)>& handler) {
        for (auto& [index, control] : elements_)
            control->onGotFocus = [handler, i = index] { handler(i); };
    }
    void OnLostFocus(const std::function<void(int index)>& handler) {
        for (auto& [index, control] : elements_)
            control->onLostFocus = [handler, i = index] { handler(i); };
    }
    void OnKeyUp(const std::function<void(int index, int keyCode, int shift)>& handler) {
        for (auto& [index, control] : elements_) {
            control->onKeyUp = [handler, i = index](int keyCode, int shift) {
                handler(i, keyCode, shift);
            };
        }
    }
    void OnKeyDown(const std::function<void(int index, int keyCode, int shift)>& handler) {
        for (auto& [index, control] : elements_) {
            control->onKeyDown = [handler, i = index](int keyCode, int shift) {
                handler(i, keyCode, shift);
            };
        }
    }

  private:
    // Owns the controls; holding them by pointer suits a type that can be neither copied nor
    // moved.
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace zqf
