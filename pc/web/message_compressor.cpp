/*
 * Compresses each outgoing message with one deflate stream that lasts as long as the compressor,
 * so that later messages can refer back to earlier ones. The stream is held through a pointer to a
 * type defined only in this file.
 */
#include "web/message_compressor.h"

#include <boost/beast/zlib/deflate_stream.hpp>

#include <stdexcept>

namespace pc::web {

namespace zlib = boost::beast::zlib;

namespace {

constexpr int compression_level = 9;
constexpr int window_bits = 15;
constexpr int memory_level = 8;
constexpr std::string_view sync_marker{"\x00\x00\xFF\xFF", 4};

} // namespace

struct MessageCompressor::Stream {
    zlib::deflate_stream deflate;
};

MessageCompressor::MessageCompressor() : stream_(std::make_unique<Stream>())
{
    stream_->deflate.reset(compression_level, window_bits, memory_level, zlib::Strategy::normal);
}

MessageCompressor::~MessageCompressor() = default;
MessageCompressor::MessageCompressor(MessageCompressor &&) noexcept = default;
MessageCompressor &MessageCompressor::operator=(MessageCompressor &&) noexcept = default;

std::string MessageCompressor::compress(std::string_view message)
{
    // Deflate never grows data by more than a few bytes per 16 KiB block.
    std::string out(message.size() + message.size() / 1000 + 64, '\0');
    zlib::z_params params;
    params.next_in = message.data();
    params.avail_in = message.size();
    params.next_out = out.data();
    params.avail_out = out.size();
    boost::beast::error_code error;
    // A sync flush emits all pending output on a byte boundary without resetting the history,
    // which is what lets the next message refer back.
    stream_->deflate.write(params, zlib::Flush::sync, error);
    // Input left unread means the output buffer filled up before deflate was done.
    if (error || params.avail_in != 0)
        throw std::logic_error("deflate: " + error.message());
    out.resize(out.size() - params.avail_out);
    if (!std::string_view(out).ends_with(sync_marker))
        throw std::logic_error("deflate: no sync flush at the end of a message");
    out.resize(out.size() - sync_marker.size());
    return out;
}

} // namespace pc::web
