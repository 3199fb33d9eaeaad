// SPDX-License-Identifier: MIT
// The bounds a spreadsheet file is read within: entries, inflated sizes, damaged data,
// encryption; XML nesting, size and document types. The archives are made with libzip; the
// bounds are the real ones or, for sizes, smaller ones of the same code.

#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "archive_maker.h"
#include "keys/spreadsheet/spreadsheet_reader.h"
#include "keys/spreadsheet/xml_stream.h"
#include "keys/spreadsheet/zip_archive.h"

namespace zenovar::keys::spreadsheet {
namespace {

// Reads the part `name` to its end: the bytes read, or the error.
std::string ReadPart(ZipArchive& archive, const std::string& name, SpreadsheetError& error) {
    std::string bytes;
    const auto index = archive.Find(name);
    if (!index) return bytes;
    ZipPart part = archive.Open(*index, error);
    if (!part) return bytes;
    char buffer[4096];
    for (long n; (n = part.Read(buffer, sizeof buffer, error)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

TEST(ZipArchive, ReadsPartsWholeAndByName) {
    const std::string bytes =
        MakeArchive({{"mimetype", "abc", true}, {"a/b.xml", std::string(100000, 'x')}});
    SpreadsheetError error;
    auto archive = ZipArchive::OpenBytes(bytes, error);
    ASSERT_TRUE(archive);
    EXPECT_EQ(ReadPart(*archive, "mimetype", error), "abc");
    EXPECT_EQ(ReadPart(*archive, "a/b.xml", error), std::string(100000, 'x'));
    EXPECT_FALSE(error);
    EXPECT_FALSE(archive->Find("A/B.XML"));
    EXPECT_TRUE(archive->Find("A/B.XML", true));
    std::string start;
    EXPECT_TRUE(archive->ReadStart("a/b.xml", 10, start, error));
    EXPECT_EQ(start, "xxxxxxxxxx");
    EXPECT_FALSE(archive->ReadStart("missing.xml", 10, start, error));
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::Damaged);
}

TEST(ZipArchive, TooManyEntries) {
    std::vector<ArchivePart> few, many;
    for (int i = 0; i < 5; ++i) few.push_back({"part" + std::to_string(i), "x"});
    // A central directory too large for the bound is refused before libzip keeps it in memory.
    for (int i = 0; i < 400; ++i) many.push_back({std::string(400, 'n') + std::to_string(i), ""});
    for (const auto& [parts, bound] : {std::pair{few, 4}, std::pair{many, 100}}) {
        SpreadsheetError error;
        const std::string bytes = MakeArchive(parts);
        ZipLimits limits;
        limits.entries = static_cast<std::uint64_t>(bound);
        EXPECT_FALSE(ZipArchive::OpenBytes(bytes, error, limits));
        EXPECT_EQ(error.kind, SpreadsheetError::Kind::TooManyEntries);
        EXPECT_EQ(SpreadsheetErrorText(error, "9А.ods", false),
                  "9А.ods holds more than " + std::to_string(bound) +
                      " files inside, where a spreadsheet has a few dozen");
        error = {};
        EXPECT_TRUE(ZipArchive::OpenBytes(bytes, error)) << "within the real bound";
    }
}

TEST(ZipArchive, InflatedSizesAreBounded) {
    ZipLimits limits;
    limits.partBytes = 1 << 20;
    limits.inflatedBytes = (1 << 20) + (1 << 19);
    // A bomb: 8 MiB of zeros deflate to about 8 KiB; its declared size refuses it at once.
    const std::string bomb = MakeArchive({{"content.xml", std::string(8 << 20, '\0')}});
    SpreadsheetError error;
    auto archive = ZipArchive::OpenBytes(bomb, error, limits);
    ASSERT_TRUE(archive);
    EXPECT_LT(bomb.size(), 64u << 10);
    EXPECT_FALSE(archive->Open(*archive->Find("content.xml"), error));
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::TooLarge);
    EXPECT_EQ(SpreadsheetErrorText(error, "9А.ods", false),
              "9А.ods: content.xml inflates to more than 1 MiB, more than any sheet");
    EXPECT_EQ(SpreadsheetErrorText(error, "9А.ods", true),
              "9А.ods: content.xml после распаковки больше 1 МиБ, больше любой таблицы");

    // Parts each within the bound but past it together: counted as they are read.
    const std::string parts =
        MakeArchive({{"a.xml", std::string(1 << 20, 'a')}, {"b.xml", std::string(1 << 20, 'b')}});
    error = {};
    archive = ZipArchive::OpenBytes(parts, error, limits);
    ASSERT_TRUE(archive);
    EXPECT_EQ(ReadPart(*archive, "a.xml", error).size(), 1u << 20);
    EXPECT_FALSE(error);
    ReadPart(*archive, "b.xml", error);
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::TooLarge);
    EXPECT_EQ(SpreadsheetErrorText(error, "x.xlsx", false),
              "x.xlsx inflates to more than 1 MiB, more than any sheet");
}

TEST(ZipArchive, DamagedArchives) {
    const std::string good =
        MakeArchive({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                     {"content.xml", std::string(5000, 'x'), true}});
    // Cut anywhere: not opened, or its part does not read back whole.
    for (std::size_t cut :
         {std::size_t{4}, std::size_t{100}, good.size() / 2, good.size() - 30, good.size() - 1}) {
        SCOPED_TRACE(cut);
        SpreadsheetError error;
        auto archive = ZipArchive::OpenBytes(std::string_view(good).substr(0, cut), error);
        if (archive) ReadPart(*archive, "content.xml", error);
        EXPECT_EQ(error.kind, SpreadsheetError::Kind::Damaged);
        EXPECT_NE(SpreadsheetErrorText(error, "9А.ods", false).find("9А.ods is damaged"),
                  std::string::npos);
    }
    // A byte of a stored part changed: its CRC says so.
    std::string changed = good;
    changed[changed.find("xxxx") + 10] = 'y';
    SpreadsheetError error;
    auto archive = ZipArchive::OpenBytes(changed, error);
    ASSERT_TRUE(archive);
    ReadPart(*archive, "content.xml", error);
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::Damaged);
    EXPECT_NE(error.detail.find("CRC"), std::string::npos) << error.detail;
}

TEST(ZipArchive, EncryptedPartsAreProtected) {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "/secret.zip";
    int code = 0;
    zip_t* made = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(made, nullptr);
    const std::string content = "<x/>";
    const zip_int64_t index = zip_file_add(
        made, "content.xml", zip_source_buffer(made, content.data(), content.size(), 0), 0);
    ASSERT_EQ(
        zip_file_set_encryption(made, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret"),
        0);
    ASSERT_EQ(zip_close(made), 0);
    SpreadsheetError error;
    auto archive = ZipArchive::OpenFile(path, error);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->Open(*archive->Find("content.xml"), error));
    EXPECT_EQ(error.kind, SpreadsheetError::Kind::NotRead);
    EXPECT_EQ(error.found.kind, SheetKind::Protected);
    RemoveTree(folder);
}

// A handler that counts elements.
class Counting : public XmlHandler {
public:
    void Start(const XmlName&, const char**) override { ++elements; }
    void End(const XmlName&) override {}
    void Text(std::string_view text) override { characters += text.size(); }
    long elements = 0;
    std::size_t characters = 0;
};

SpreadsheetError ParseXml(const std::string& xml, Counting& counting) {
    const std::string bytes = MakeArchive({{"content.xml", xml}});
    SpreadsheetError error;
    auto archive = ZipArchive::OpenBytes(bytes, error);
    if (!archive) return error;
    XmlPartParser parser(archive->Open(0, error), counting);
    parser.ParseAll(error);
    return error;
}

std::string Nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
}

TEST(XmlStream, Bounds) {
    Counting counting;
    EXPECT_FALSE(ParseXml(Nested(256), counting));
    EXPECT_EQ(counting.elements, 256);

    const SpreadsheetError deep = ParseXml(Nested(257), counting);
    EXPECT_EQ(deep.kind, SpreadsheetError::Kind::TooDeep);
    EXPECT_EQ(SpreadsheetErrorText(deep, "9А.ods", false),
              "9А.ods: content.xml nests XML elements more than 256 levels deep");

    // The entities of a document type are never expanded: the declaration is refused.
    const SpreadsheetError laughs = ParseXml(
        "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<l>&c;&c;&c;&c;</l>",
        counting);
    EXPECT_EQ(laughs.kind, SpreadsheetError::Kind::Damaged);
    EXPECT_NE(laughs.detail.find("document type"), std::string::npos);

    // An attribute of 17 MiB passes what one parser may hold.
    const SpreadsheetError large =
        ParseXml("<a b=\"" + std::string(17 << 20, 'x') + "\"/>", counting);
    EXPECT_EQ(large.kind, SpreadsheetError::Kind::TooLarge);
    EXPECT_EQ(SpreadsheetErrorText(large, "9А.ods", false),
              "9А.ods: content.xml has an XML element larger than 16 MiB");

    // Long text is handed on in pieces and is no burden.
    counting.characters = 0;
    EXPECT_FALSE(ParseXml("<a>" + std::string(80 << 20, 'x') + "</a>", counting));
    EXPECT_EQ(counting.characters, 80u << 20);

    const SpreadsheetError broken = ParseXml("<a>\n<b></a>", counting);
    EXPECT_EQ(broken.kind, SpreadsheetError::Kind::Damaged);
    EXPECT_EQ(broken.detail, "line 2: mismatched tag");
}

}  // namespace
}  // namespace zenovar::keys::spreadsheet
