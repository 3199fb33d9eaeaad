// SPDX-License-Identifier: MIT
#include "keys/spreadsheet/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "keys/spreadsheet/spreadsheet_limits.h"

namespace zenovar::keys::spreadsheet {

// What libzip reads the archive from: a file descriptor or bytes in memory. While the archive is
// being opened, a read longer than the central directory of kMaxEntries entries can be is
// refused: libzip reads the whole directory in one go and keeps every entry of it in memory.
struct ZipArchive::Source {
    // A directory entry with a name of a few hundred bytes (a spreadsheet's names are short).
    static constexpr std::uint64_t kDirectoryEntryBytes = 512;
    // libzip first reads the last 64 KiB (and a few bytes) at once to find the directory.
    static constexpr std::uint64_t kTailBytes = 128 << 10;

    std::uint64_t maxDirectoryBytes = kMaxEntries * kDirectoryEntryBytes;
    int fd = -1;
    std::string_view bytes;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    bool opening = true;
    bool directoryTooLarge = false;
    zip_error_t error{};

    Source() { zip_error_init(&error); }
    ~Source() {
        zip_error_fini(&error);
        if (fd >= 0) ::close(fd);
    }

    zip_int64_t Read(void* data, zip_uint64_t length) {
        if (opening && length > maxDirectoryBytes) {
            directoryTooLarge = true;
            zip_error_set(&error, ZIP_ER_MEMORY, 0);
            return -1;
        }
        if (position >= size) return 0;
        const zip_uint64_t n = std::min<zip_uint64_t>(length, size - position);
        if (fd < 0) {
            std::memcpy(data, bytes.data() + position, n);
            position += n;
            return static_cast<zip_int64_t>(n);
        }
        ssize_t got;
        do {
            got = ::pread(fd, data, n, static_cast<off_t>(position));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            zip_error_set(&error, ZIP_ER_READ, errno);
            return -1;
        }
        position += static_cast<zip_uint64_t>(got);
        return got;
    }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
        auto& self = *static_cast<Source*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                self.position = 0;
                return 0;
            case ZIP_SOURCE_READ:
                return self.Read(data, length);
            case ZIP_SOURCE_CLOSE:
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_STAT: {
                zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self.error);
                if (st == nullptr) return -1;
                zip_stat_init(st);
                st->size = self.size;
                st->valid |= ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&self.error, data, length);
            case ZIP_SOURCE_SEEK: {
                const zip_int64_t at = zip_source_seek_compute_offset(self.position, self.size,
                                                                      data, length, &self.error);
                if (at < 0) return -1;
                self.position = static_cast<zip_uint64_t>(at);
                return 0;
            }
            case ZIP_SOURCE_TELL:
                return static_cast<zip_int64_t>(self.position);
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(
                    ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                    ZIP_SOURCE_SUPPORTS, -1);
            default:
                zip_error_set(&self.error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }
};

namespace {

SpreadsheetError Damaged(std::string part, std::string detail) {
    return {SpreadsheetError::Kind::Damaged, {}, std::move(part), std::move(detail)};
}

SpreadsheetError Protected() {
    return {SpreadsheetError::Kind::NotRead, {SheetKind::Protected, {}}, {}, {}};
}

// libzip's error as ours.
SpreadsheetError ErrorOf(const zip_error_t* error, std::string part) {
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return Protected();
        case ZIP_ER_READ:
        case ZIP_ER_OPEN:
            return {SpreadsheetError::Kind::Io,
                    {},
                    std::move(part),
                    std::strerror(zip_error_code_system(error))};
        default:
            return Damaged(std::move(part), zip_error_strerror(const_cast<zip_error_t*>(error)));
    }
}

SpreadsheetError TooMany(const ZipLimits& limits) {
    return {SpreadsheetError::Kind::TooManyEntries, {}, {}, {}, limits.entries};
}

}  // namespace

ZipPart::ZipPart(ZipPart&& other) noexcept { *this = std::move(other); }

ZipPart& ZipPart::operator=(ZipPart&& other) noexcept {
    if (this != &other) {
        if (file_ != nullptr) zip_fclose(file_);
        archive_ = other.archive_;
        file_ = std::exchange(other.file_, nullptr);
        name_ = std::move(other.name_);
        read_ = other.read_;
    }
    return *this;
}

ZipPart::~ZipPart() {
    if (file_ != nullptr) zip_fclose(file_);
}

long ZipPart::Read(char* buffer, std::size_t size, SpreadsheetError& error) {
    if (file_ == nullptr) return 0;
    const zip_int64_t n = zip_fread(file_, buffer, size);
    if (n < 0) {
        error = ErrorOf(zip_file_get_error(file_), name_);
        zip_fclose(std::exchange(file_, nullptr));
        return -1;
    }
    read_ += static_cast<std::uint64_t>(n);
    archive_->inflated_ += static_cast<std::uint64_t>(n);
    const ZipLimits& limits = archive_->limits_;
    if (read_ > limits.partBytes || archive_->inflated_ > limits.inflatedBytes) {
        const bool part = read_ > limits.partBytes;
        error = {SpreadsheetError::Kind::TooLarge,
                 {},
                 part ? name_ : "",
                 {},
                 part ? limits.partBytes : limits.inflatedBytes};
        zip_fclose(std::exchange(file_, nullptr));
        return -1;
    }
    return static_cast<long>(n);
}

ZipArchive::~ZipArchive() {
    if (zip_ != nullptr) zip_discard(zip_);
}

std::unique_ptr<ZipArchive> ZipArchive::Open(std::unique_ptr<Source> source,
                                             SpreadsheetError& error, const ZipLimits& limits) {
    source->maxDirectoryBytes =
        std::max(limits.entries * Source::kDirectoryEntryBytes, Source::kTailBytes);
    zip_error_t openError;
    zip_error_init(&openError);
    zip_source_t* zipSource =
        zip_source_function_create(&Source::Callback, source.get(), &openError);
    if (zipSource == nullptr) {
        error = ErrorOf(&openError, {});
        zip_error_fini(&openError);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(zipSource, ZIP_RDONLY, &openError);
    source->opening = false;
    if (archive == nullptr) {
        zip_source_free(zipSource);
        error = source->directoryTooLarge ? TooMany(limits) : ErrorOf(&openError, {});
        zip_error_fini(&openError);
        return nullptr;
    }
    zip_error_fini(&openError);
    std::unique_ptr<ZipArchive> result(new ZipArchive);
    result->source_ = std::move(source);
    result->zip_ = archive;
    result->limits_ = limits;
    if (static_cast<std::uint64_t>(zip_get_num_entries(archive, 0)) > limits.entries) {
        error = TooMany(limits);
        return nullptr;
    }
    return result;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path, SpreadsheetError& error,
                                                 const ZipLimits& limits) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = {SpreadsheetError::Kind::Io, {}, {}, std::strerror(errno)};
        return nullptr;
    }
    return OpenDescriptor(fd, error, limits);
}

std::unique_ptr<ZipArchive> ZipArchive::OpenDescriptor(int fd, SpreadsheetError& error,
                                                       const ZipLimits& limits) {
    auto source = std::make_unique<Source>();
    source->fd = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = {SpreadsheetError::Kind::Io, {}, {}, std::strerror(errno)};
        return nullptr;
    }
    source->size = static_cast<std::uint64_t>(status.st_size);
    return Open(std::move(source), error, limits);
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::string_view bytes, SpreadsheetError& error,
                                                  const ZipLimits& limits) {
    auto source = std::make_unique<Source>();
    source->bytes = bytes;
    source->size = bytes.size();
    return Open(std::move(source), error, limits);
}

std::optional<std::uint64_t> ZipArchive::Find(std::string_view name, bool anyCase) const {
    const zip_int64_t index =
        zip_name_locate(zip_, std::string(name).c_str(), anyCase ? ZIP_FL_NOCASE : 0);
    if (index < 0) return std::nullopt;
    return static_cast<std::uint64_t>(index);
}

ZipPart ZipArchive::Open(std::uint64_t index, SpreadsheetError& error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, index, 0, &stat) != 0) {
        error = ErrorOf(zip_get_error(zip_), {});
        return {};
    }
    std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "";
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limits_.partBytes) {
        error = {SpreadsheetError::Kind::TooLarge, {}, name, {}, limits_.partBytes};
        return {};
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        error = Protected();
        return {};
    }
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (file == nullptr) {
        error = ErrorOf(zip_get_error(zip_), name);
        return {};
    }
    return ZipPart(this, file, std::move(name));
}

bool ZipArchive::ReadStart(std::string_view name, std::size_t limit, std::string& out,
                           SpreadsheetError& error, bool anyCase) {
    out.clear();
    const std::optional<std::uint64_t> index = Find(name, anyCase);
    if (!index) {
        error = Damaged(std::string(name), "missing");
        return false;
    }
    ZipPart part = Open(*index, error);
    if (!part) return false;
    out.resize(limit);
    std::size_t have = 0;
    while (have < limit) {
        const long n = part.Read(out.data() + have, limit - have, error);
        if (n < 0) return false;
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    return true;
}

}  // namespace zenovar::keys::spreadsheet
