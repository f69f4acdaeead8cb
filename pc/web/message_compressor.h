// The binary messages to one viewer as one deflate stream (raw deflate, a
// window of 32 KiB), so that each message finds those before it in the
// history. Each message ends with a sync flush, whose four closing bytes
// (00 00 FF FF) are left off, as permessage-deflate leaves them off; the
// page puts them back and inflates the message with the history it keeps.
//
// The socket's own permessage-deflate, as this Boost.Beast has it, ends
// every message with a full flush, which forgets the history: a window
// that closes would cost its whole screen again.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pc::web {

class MessageCompressor {
public:
    MessageCompressor();
    ~MessageCompressor();
    MessageCompressor(MessageCompressor &&) noexcept;
    MessageCompressor &operator=(MessageCompressor &&) noexcept;

    std::string compress(std::string_view message);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

} // namespace pc::web
