// SPDX-License-Identifier: MIT
#pragma once
// A ZIP archive read through libzip within the bounds of spreadsheet_limits.h: the parts of an
// .ods or .xlsx, each read as a stream of inflated bytes.
//
//   SpreadsheetError error;
//   auto archive = ZipArchive::OpenFile("9А.ods", error);     // or OpenBytes(bytes, error)
//   if (auto index = archive->Find("content.xml")) {
//       ZipPart part = archive->Open(*index, error);
//       char buffer[65536];
//       while (long n = part.Read(buffer, sizeof buffer, error)) { if (n < 0) …; … }
//   }
//
// Bounds: the central directory is read only when it is small enough for kMaxEntries entries
// (libzip keeps all of it in memory), and then at most kMaxEntries entries; a part that says or
// turns out to inflate past kMaxPartBytes, and all the parts read together past
// kMaxInflatedBytes, are refused as they are read. Damaged data (a CRC or deflate error, a
// method libzip lacks) is an error of kind Damaged, encryption is NotRead as Protected.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "keys/spreadsheet/spreadsheet_error.h"
#include "keys/spreadsheet/spreadsheet_limits.h"

struct zip;
struct zip_file;

namespace zenovar::keys::spreadsheet {

class ZipArchive;

// The bounds an archive is read within (spreadsheet_limits.h; smaller ones in tests).
struct ZipLimits {
    std::uint64_t entries = kMaxEntries;
    std::uint64_t partBytes = kMaxPartBytes;
    std::uint64_t inflatedBytes = kMaxInflatedBytes;
};

// One part of the archive, open for reading.
class ZipPart {
public:
    ZipPart() = default;
    ZipPart(ZipPart&& other) noexcept;
    ZipPart& operator=(ZipPart&& other) noexcept;
    ~ZipPart();

    explicit operator bool() const { return file_ != nullptr; }
    const std::string& Name() const { return name_; }

    // Up to `size` inflated bytes into `buffer`: how many, 0 at the end, -1 on an error (then
    // `error` says why and the part reads nothing more).
    long Read(char* buffer, std::size_t size, SpreadsheetError& error);

private:
    friend class ZipArchive;
    ZipPart(ZipArchive* archive, zip_file* file, std::string name)
        : archive_(archive), file_(file), name_(std::move(name)) {}

    ZipArchive* archive_ = nullptr;
    zip_file* file_ = nullptr;
    std::string name_;
    std::uint64_t read_ = 0;
};

class ZipArchive {
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The archive in the file at `path`, or in `bytes` (which must outlive the archive); null
    // with `error` set when it is not one or passes a bound.
    static std::unique_ptr<ZipArchive> OpenFile(const std::string& path, SpreadsheetError& error,
                                                const ZipLimits& limits = {});
    static std::unique_ptr<ZipArchive> OpenBytes(std::string_view bytes, SpreadsheetError& error,
                                                 const ZipLimits& limits = {});
    // The archive in the open file `fd`, which the archive closes.
    static std::unique_ptr<ZipArchive> OpenDescriptor(int fd, SpreadsheetError& error,
                                                      const ZipLimits& limits = {});

    // The index of the part named `name` (in any letter case when `anyCase`, as OOXML's part
    // names are compared), or nullopt.
    std::optional<std::uint64_t> Find(std::string_view name, bool anyCase = false) const;

    // The part at `index`, or an empty ZipPart with `error` set.
    ZipPart Open(std::uint64_t index, SpreadsheetError& error);

    // The first `limit` bytes of the part named `name` (all of it when shorter): false with
    // `error` set when it is missing (Damaged, "missing") or cannot be read.
    bool ReadStart(std::string_view name, std::size_t limit, std::string& out,
                   SpreadsheetError& error, bool anyCase = false);

    struct Source;  // the file or bytes libzip reads, with the bound on its central directory

private:
    friend class ZipPart;
    ZipArchive() = default;
    static std::unique_ptr<ZipArchive> Open(std::unique_ptr<Source> source, SpreadsheetError& error,
                                            const ZipLimits& limits);

    std::unique_ptr<Source> source_;
    ZipLimits limits_;
    zip* zip_ = nullptr;
    std::uint64_t inflated_ = 0;  // by all the parts read so far
};

}  // namespace zenovar::keys::spreadsheet
