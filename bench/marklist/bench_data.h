// Files to time marklist on: all zeros, text, markers only, random bytes, and
// the mixed file of half random bytes and half string tables with markers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

enum class bench_kind { mixed, zeros, text, dense, random };

// The kind named on a command line, or false when there is none of that name.
inline bool bench_kind_named(std::string_view name, bench_kind *kind)
{
    static const struct { const char *name; bench_kind kind; } kinds[] = {
        {"mixed", bench_kind::mixed}, {"zeros", bench_kind::zeros}, {"text", bench_kind::text},
        {"dense", bench_kind::dense}, {"random", bench_kind::random},
    };
    for (const auto &k : kinds)
        if (name == k.name) {
            *kind = k.kind;
            return true;
        }
    return false;
}

// A small fast generator (splitmix64), so that making 512 MiB takes a moment.
struct bench_random {
    std::uint64_t state;

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return std::size_t(next() % n); }
};

// Markers as the library's modules carry them: "@KS", a blank, the source
// file name, two blanks and the notice.
inline void append_marker(std::string &out, bench_random &random)
{
    static const char *const modules[] = {
        "wn_make.c", "wn_dsply.c", "wn_printf.c", "wn_scroll.c", "wn_addr.c",
        "mnu_proc.c", "make_item.c", "cur_restore.c", "ks_key.c", "m_btnpos.c",
    };
    out += "@KS ";
    out += modules[random.below(std::size(modules))];
    out += "  (c) Copyright 2026 Kestova Software, All Rights Reserved";
    out += '\0';
}

// Appends the next stretch of a file of one kind to out; the caller cuts the
// whole to its size.
class bench_maker {
public:
    bench_maker(bench_kind kind, std::size_t size) : kind_(kind), random_{0x6d61726b}
    {
        // The mixed file carries 10,000 markers per 512 MiB, spread evenly
        // over its string tables.
        std::size_t markers = std::size_t(10000 * (double(size) / (512.0 * 1024 * 1024)));
        marker_gap_ = markers ? (size / 2) / markers : size;
        markers_left_ = markers;
    }

    void append(std::string &out)
    {
        switch (kind_) {
        case bench_kind::zeros: out.append(stretch, '\0'); break;
        case bench_kind::random: append_random(out, stretch); break;
        case bench_kind::text: append_text(out, stretch); break;
        case bench_kind::dense: append_markers(out, stretch); break;
        case bench_kind::mixed:
            append_random(out, stretch);
            append_string_table(out, stretch);
            break;
        }
    }

private:
    static constexpr std::size_t stretch = 64 * 1024;

    void append_random(std::string &out, std::size_t bytes)
    {
        std::size_t start = out.size();
        out.resize(start + bytes);
        for (std::size_t i = 0; i < bytes; i += 8) {
            std::uint64_t word = random_.next();
            std::memcpy(&out[start + i], &word, std::min<std::size_t>(8, bytes - i));
        }
    }

    void append_markers(std::string &out, std::size_t bytes)
    {
        std::size_t end = out.size() + bytes;
        while (out.size() < end)
            append_marker(out, random_);
    }

    // An identifier-like name, some 25 characters long as in a program's
    // symbol table, and one in 32 with a symbol version after an '@'.
    void append_name(std::string &out)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::size_t length = 1 + random_.below(48);
        for (std::size_t i = 0; i < length; i++)
            out += letters[random_.below(sizeof letters - 1)];
        if (random_.below(32) == 0)
            out += "@GLIBC_2.2.5";
    }

    // Zero-ended names, and a marker whenever the next one is due. Like a
    // program's string table it begins with a zero byte, so that the random
    // bytes before it never run into its first string.
    void append_string_table(std::string &out, std::size_t bytes)
    {
        std::size_t end = out.size() + bytes;
        out += '\0';
        while (out.size() < end) {
            std::size_t before = out.size();
            if (markers_left_ && table_bytes_ >= next_marker_) {
                append_marker(out, random_);
                markers_left_--;
                next_marker_ += marker_gap_;
            } else {
                append_name(out);
                out += '\0';
            }
            table_bytes_ += out.size() - before;
        }
    }

    // Lines of words, as a source file or a manual has them.
    void append_text(std::string &out, std::size_t bytes)
    {
        static const char *const words[] = {"the", "window", "menu", "is", "shown", "over",
                                            "screen", "and", "its", "cells", "saved", "int",
                                            "return", "(void)", "for", "while", "{", "}", "x;"};
        std::size_t end = out.size() + bytes;
        while (out.size() < end) {
            std::size_t count = random_.below(12);
            for (std::size_t w = 0; w < count; w++) {
                out += words[random_.below(std::size(words))];
                out += ' ';
            }
            out += '\n';
        }
    }

    bench_kind kind_;
    bench_random random_;
    std::size_t marker_gap_ = 0;
    std::size_t markers_left_ = 0;
    std::size_t next_marker_ = 0;
    std::size_t table_bytes_ = 0;
};

// A whole file of one kind held in memory.
inline std::string make_bench_bytes(bench_kind kind, std::size_t size)
{
    std::string bytes;
    bench_maker maker(kind, size);
    while (bytes.size() < size)
        maker.append(bytes);
    bytes.resize(size);
    return bytes;
}
