// What every fuzz target shares: the input read part by part, and the end of a run that broke a
// property (libFuzzer keeps the input as a crash; the seed replay fails).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

// Prints what broke and ends the process as a crash.
[[noreturn]] void fail(const std::string& what);

inline void require(bool holds, const std::string& what)
{
    if (!holds)
        fail(what);
}

// As above, the message made only when it is needed: `what` returns it.
template <class Message>
requires std::invocable<Message>
void require(bool holds, Message&& what)
{
    if (!holds)
        fail(what());
}

// The bytes in a form that a failure message can show: printable ASCII as it is, the rest as \xHH.
std::string shown(std::string_view bytes);

// The fuzzer's bytes taken from the front; past the end every part is zero or empty, so that any
// input, however short, is a whole one.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte()
    {
        if (rest_.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }

    // The next sizeof(T) bytes as the object representation of T, zeros past the end.
    template <class T> T raw()
    {
        unsigned char bytes[sizeof(T)]{};
        const std::size_t n = rest_.size() < sizeof(T) ? rest_.size() : sizeof(T);
        std::memcpy(bytes, rest_.data(), n);
        rest_.remove_prefix(n);
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    // A text of up to maxLength bytes, its length given by the byte before it.
    std::string text(std::size_t maxLength)
    {
        std::size_t length = byte() % (maxLength + 1);
        if (length > rest_.size())
            length = rest_.size();
        std::string value(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return value;
    }

    bool empty() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

} // namespace fuzz
