// The search for files: DOS names compared as DOS compares them, the host's
// directories listed in the order of their names.
//
// Where a search stands lives in the block's 21 reserved bytes, as it did
// on the PC, so that nothing is held for a search that a program leaves
// unfinished and a copied block searches on: a mark, the pattern in the
// 11-character form DOS compares (name and extension padded with blanks,
// '*' spread into '?'), the search's attributes, the place in the listing
// to go on from, and the directory, by its number in a table of the
// directories searched so far. Each findnext lists the directory again.
#include "dir/find.h"
#include "string/letters.h"

#include <dir.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ksdos {

namespace {

using DosName = std::array<char, 11>;

struct Search {
    DosName pattern;
    uint8_t attrib;
    uint32_t next;      // the place in the listing to go on from
    uint32_t directory; // 1 + its place in searched_directories()
};

constexpr char search_mark = 'K';
static_assert(1 + sizeof(DosName) + 1 + 4 + 4 == sizeof ffblk{}.ff_reserved);

void store_search(ffblk *block, const Search &search)
{
    char *at = block->ff_reserved;
    *at++ = search_mark;
    std::memcpy(at, search.pattern.data(), search.pattern.size());
    at += search.pattern.size();
    *at++ = static_cast<char>(search.attrib);
    std::memcpy(at, &search.next, sizeof search.next);
    std::memcpy(at + sizeof search.next, &search.directory, sizeof search.directory);
}

std::optional<Search> load_search(const ffblk *block)
{
    const char *at = block->ff_reserved;
    if (*at++ != search_mark)
        return std::nullopt;
    Search search;
    std::memcpy(search.pattern.data(), at, search.pattern.size());
    at += search.pattern.size();
    search.attrib = static_cast<uint8_t>(*at++);
    std::memcpy(&search.next, at, sizeof search.next);
    std::memcpy(&search.directory, at + sizeof search.next, sizeof search.directory);
    return search;
}

// The directories searched, by their absolute paths.
std::vector<std::string> &searched_directories()
{
    static std::vector<std::string> directories;
    return directories;
}

uint32_t directory_number(const std::string &path)
{
    std::vector<std::string> &directories = searched_directories();
    auto found = std::find(directories.begin(), directories.end(), path);
    if (found == directories.end())
        found = directories.insert(directories.end(), path);
    return static_cast<uint32_t>(found - directories.begin()) + 1;
}

const std::string *directory_path(uint32_t number)
{
    const std::vector<std::string> &directories = searched_directories();
    return number >= 1 && number <= directories.size() ? &directories[number - 1] : nullptr;
}

// One part of a pattern, the name or the extension, in width characters:
// capitals, '*' spread into '?' to the end, blanks after the text, and
// whatever lies beyond width (or beyond a '*') left out, as DOS does.
void put_pattern_part(std::string_view text, char *out, size_t width)
{
    size_t i = 0;
    for (char c : text) {
        if (i == width)
            break;
        if (c == '*') {
            while (i < width)
                out[i++] = '?';
            break;
        }
        out[i++] = capital(c);
    }
    std::fill(out + i, out + width, ' ');
}

DosName pattern_of(std::string_view text)
{
    DosName pattern;
    size_t dot = text == "." || text == ".." ? std::string_view::npos : text.find('.');
    put_pattern_part(text.substr(0, dot), pattern.data(), 8);
    put_pattern_part(dot == std::string_view::npos ? "" : text.substr(dot + 1), pattern.data() + 8, 3);
    return pattern;
}

// The DOS form of a host file name; nothing for a name that DOS could not
// have: more than 8 characters before the dot or 3 after it, a second dot,
// none before the dot, or a wildcard. "." and ".." are the directories' own.
std::optional<DosName> dos_name_of(std::string_view name)
{
    if (name == "." || name == "..")
        return pattern_of(name);
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3 || extension.find('.') != std::string_view::npos ||
        name.find_first_of("*?") != std::string_view::npos)
        return std::nullopt;
    return pattern_of(name);
}

bool matches(const DosName &pattern, const DosName &name)
{
    for (size_t i = 0; i < pattern.size(); i++)
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    return true;
}

// The attributes of a file as DOS would give them; nothing for a file that
// is neither a plain file nor a directory (a pipe, a device).
std::optional<uint8_t> attributes_of(const struct stat &file)
{
    uint8_t attributes = 0;
    if (S_ISDIR(file.st_mode))
        attributes = FA_DIREC;
    else if (S_ISREG(file.st_mode))
        attributes = FA_ARCH;
    else
        return std::nullopt;
    if (!(file.st_mode & S_IWUSR))
        attributes |= FA_RDONLY;
    return attributes;
}

// A search finds plain files always, and hidden and system files and
// directories only when it asks for them. A search for the volume label
// alone finds nothing: the drive has no label.
bool wanted(uint8_t attributes, uint8_t search)
{
    if (search == FA_LABEL)
        return false;
    return (attributes & (FA_HIDDEN | FA_SYSTEM | FA_DIREC) & ~search) == 0;
}

// The time of the last change packed as DOS packs it, in local time, and
// kept within the years it can hold, 1980 to 2107.
void put_time(ffblk *block, time_t when)
{
    struct tm local;
    if (localtime_r(&when, &local) == nullptr || local.tm_year < 80) {
        block->ff_ftime = 0;
        block->ff_fdate = 1 << 5 | 1;
        return;
    }
    if (local.tm_year > 207) {
        block->ff_ftime = 23u << 11 | 59u << 5 | 29u;
        block->ff_fdate = 127u << 9 | 12u << 5 | 31u;
        return;
    }
    block->ff_ftime = static_cast<unsigned>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    block->ff_fdate = static_cast<unsigned>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

std::vector<std::string> listing(const std::string &directory)
{
    std::vector<std::string> names;
    DIR *stream = opendir(directory.c_str());
    if (stream == nullptr)
        return names;
    while (const dirent *entry = readdir(stream))
        names.emplace_back(entry->d_name);
    closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

// Fill block with the first file of the search from its place on, and
// remember the place after it.
int find_from(ffblk *block, Search search)
{
    const std::string *directory = directory_path(search.directory);
    std::vector<std::string> names = directory ? listing(*directory) : std::vector<std::string>{};
    for (size_t i = search.next; i < names.size(); i++) {
        std::optional<DosName> name = dos_name_of(names[i]);
        if (!name || !matches(search.pattern, *name))
            continue;
        struct stat file;
        if (stat((*directory + "/" + names[i]).c_str(), &file) != 0)
            continue;
        std::optional<uint8_t> attributes = attributes_of(file);
        if (!attributes || !wanted(*attributes, search.attrib))
            continue;
        block->ff_attrib = static_cast<char>(*attributes);
        put_time(block, file.st_mtime);
        block->ff_fsize = S_ISREG(file.st_mode) ? static_cast<long>(file.st_size) : 0;
        std::memset(block->ff_name, 0, sizeof block->ff_name);
        names[i].copy(block->ff_name, sizeof block->ff_name - 1);
        search.next = static_cast<uint32_t>(i + 1);
        store_search(block, search);
        return 0;
    }
    search.next = static_cast<uint32_t>(names.size());
    store_search(block, search);
    errno = ENOENT;
    return -1;
}

// The directory a path names, made absolute, with the name that follows it.
// '/' and '\' both separate; a drive C: in front is the host's file system.
std::optional<std::pair<std::string, std::string>> split_path(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':') {
        if (capital(path[0]) != 'C')
            return std::nullopt;
        path.remove_prefix(2);
    }
    size_t slash = path.find_last_of("/\\");
    std::string directory(slash == std::string_view::npos ? "." : path.substr(0, slash + 1));
    std::replace(directory.begin(), directory.end(), '\\', '/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    char absolute[PATH_MAX];
    if (name.empty() || realpath(directory.c_str(), absolute) == nullptr)
        return std::nullopt;
    return std::make_pair(std::string(absolute), name);
}

} // namespace

int find_first(const char *pathname, ffblk *block, int attrib)
{
    std::optional<std::pair<std::string, std::string>> parts = split_path(pathname);
    if (!parts) {
        errno = ENOENT;
        return -1;
    }
    Search search{pattern_of(parts->second), static_cast<uint8_t>(attrib), 0, directory_number(parts->first)};
    return find_from(block, search);
}

int find_next(ffblk *block)
{
    std::optional<Search> search = load_search(block);
    if (!search) {
        errno = ENOENT;
        return -1;
    }
    return find_from(block, *search);
}

} // namespace ksdos
