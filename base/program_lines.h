// A unit's stored program lines, with a stamp that changes on every edit.
// The interpreter keeps work derived from the lines (label index, prepared
// lines); the stamp tells it when that work is stale without comparing text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mandibax {

// What the interpreter derives from a program; it defines the type.
struct ProgramIndex;

class ProgramLines {
public:
    // Writable access to one line: every write goes through it and renews the
    // stamp, and no reference to the text that could be written later escapes.
    class LineRef {
    public:
        LineRef(ProgramLines& lines, size_t k) : lines_(lines), k_(k) {}
        LineRef& operator=(std::string text) {
            lines_.set(k_, std::move(text));
            return *this;
        }
        LineRef& operator=(const LineRef& other) { return *this = std::string(other.str()); }
        void clear() { lines_.set(k_, std::string()); }
        const std::string& str() const { return lines_.lines_[k_]; }
        operator const std::string&() const { return str(); }  // NOLINT: reads as the text
        size_t size() const { return str().size(); }
        bool empty() const { return str().empty(); }
        friend bool operator==(const LineRef& a, std::string_view b) { return a.str() == b; }
        template <class Stream>
        friend Stream& operator<<(Stream& out, const LineRef& r) {
            out << r.str();
            return out;
        }

    private:
        ProgramLines& lines_;
        size_t k_;
    };

    explicit ProgramLines(size_t count) : lines_(count), stamp_(next_stamp()) {}
    ProgramLines(const ProgramLines& other) : lines_(other.lines_), stamp_(next_stamp()) {}
    ProgramLines& operator=(const ProgramLines& other) {
        if (this != &other) {
            lines_ = other.lines_;
            renew();
        }
        return *this;
    }
    ProgramLines(ProgramLines&& other) noexcept : lines_(std::move(other.lines_)), stamp_(next_stamp()) {
        other.renew();
    }
    ProgramLines& operator=(ProgramLines&& other) noexcept {
        if (this != &other) {
            lines_ = std::move(other.lines_);
            renew();
            other.renew();
        }
        return *this;
    }

    const std::string& operator[](size_t k) const { return lines_[k]; }
    LineRef operator[](size_t k) { return LineRef(*this, k); }
    void set(size_t k, std::string text) {
        lines_[k] = std::move(text);
        renew();
    }
    // Empties every line, keeping the count.
    void clear_all() {
        for (std::string& line : lines_) line.clear();
        renew();
    }

    size_t size() const { return lines_.size(); }
    auto begin() const { return lines_.cbegin(); }
    auto end() const { return lines_.cend(); }
    const std::vector<std::string>& all() const { return lines_; }
    bool operator==(const ProgramLines& other) const { return lines_ == other.lines_; }

    // Unique over the whole run: equal stamps mean the same object with the
    // same text.
    uint64_t stamp() const { return stamp_; }

    // The interpreter's derived work, kept with the lines it came from; it
    // checks the stamp before trusting it. Copies start without it.
    std::shared_ptr<ProgramIndex>& index() const { return index_; }

private:
    static uint64_t next_stamp();
    void renew() { stamp_ = next_stamp(); }

    std::vector<std::string> lines_;
    uint64_t stamp_;
    mutable std::shared_ptr<ProgramIndex> index_;
};

}  // namespace mandibax
