// A zero-filled array of trivially copyable elements for the word table's blocks, chunks and
// index. A large one is memory of its own, taken from the system and given back to it whole
// when the array goes: large arrays come and go with the tables of a split scan, and memory the
// allocator kept for the threads that freed them would count against the whole run. Small ones
// come from the allocator, as giving pages back costs every thread of the process a pause.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace zqf {

template <class T>
class PageArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    PageArray() = default;
    // count elements, zero-filled (the system's fresh pages are zero); throws std::bad_alloc.
    explicit PageArray(size_t count) : count_(count) {
        if (count == 0) return;
        if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        if (!Mapped()) {
            data_ = static_cast<T*>(::operator new(Bytes()));
            std::memset(static_cast<void*>(data_), 0, Bytes());
            return;
        }
        void* memory =
            ::mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        // Scattered reads of a large array (the index, the entries in table order) are cheaper
        // on huge pages, where the system gives them.
        ::madvise(memory, Bytes(), MADV_HUGEPAGE);
        data_ = static_cast<T*>(memory);
    }
    ~PageArray() {
        if (data_ == nullptr) return;
        if (Mapped()) {
            ::munmap(data_, Bytes());
        } else {
            ::operator delete(data_);
        }
    }
    PageArray(PageArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    PageArray& operator=(PageArray&& other) noexcept {
        PageArray(std::move(other)).Swap(*this);
        return *this;
    }
    PageArray(const PageArray&) = delete;
    PageArray& operator=(const PageArray&) = delete;

    void Swap(PageArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(count_, other.count_);
    }

    T* Data() { return data_; }
    const T* Data() const { return data_; }
    size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

  private:
    static constexpr size_t kSmallestMapped = size_t{1} << 20;

    size_t Bytes() const { return count_ * sizeof(T); }
    bool Mapped() const { return Bytes() >= kSmallestMapped; }

    T* data_ = nullptr;
    size_t count_ = 0;
};

}  // namespace zqf
