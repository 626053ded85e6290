/*
 * Checks the package file both as raw bytes and through SFile, with one open package per test that
 * is filled, saved and opened again. Reopening matters, because space freed in a session is reused
 * only afterwards. The byte-level tests work out offsets and unscramble data themselves, so a
 * mistake shared by writer and reader would still show. The later tests compare random runs with a
 * plain map and feed the reader cut or altered files.
 */
#include <cstring>
#include <random>

#include "engine/data/Md5.h"
#include "engine/platform/Files.h"
#include "packagefs/format/SFile.h"
#include "support/TestSupport.h"

using namespace Tessel;

namespace {

constexpr int kUnit = 4096;

class PackageTest : public EngineTest {
protected:
    void Create(int blocks, int names) {
        package =
            SFileFactory::CreateSFile(path, {.maxBlockDataCount = blocks, .maxFileCount = names, .fileNumber = 7});
    }
    // The new object takes the old one's place before it is opened, so after a false result
    // `package` holds a package that did not open.
    bool Open() {
        package = std::make_unique<SFile>(BundleStream::Create(path));
        return package->Open();
    }
    void SaveAndReopen() {
        package->Save();
        ASSERT_TRUE(Open());
    }
    int Add(const std::string& name, Bytes content) {
        MemoryStream source(std::move(content));
        return package->AddFile(source, name);
    }
    int Add(const std::string& name, int size) { return Add(name, Bytes(size, name[0])); }
    std::int64_t UnitOf(int blockIndex) const { return package->GetFileStream(blockIndex)->position / kUnit; }
    void Store(ByteSpan content) const { FileStream(path, FileStream::Mode::Create).Write(content); }

    const std::string path = folder / "p.sfp";
    std::unique_ptr<SFile> package;
};

template <class T>
T NumberAt(const Bytes& bytes, std::size_t offset) {
    T number;
    std::memcpy(&number, &bytes.at(offset), sizeof(T));
    return number;
}

/// The scrambling, byte by byte and without the module's code.
Bytes Unscrambled(const Bytes& file, std::size_t offset, std::size_t size, const std::string& hexKey, int addend = 0) {
    Bytes plain(size);
    for (std::size_t j = 0; j < size; ++j) {
        // Within each 16 bytes the key index moves by two: with addend 0 it runs 0, 2, ... 14 and
        // then 0 again, with addend 3 it runs 3, 5, ... 15, 1. A key byte is two hex digits, hence
        // the factor 2.
        plain[j] = file.at(offset + j) ^ std::stoi(hexKey.substr((addend + j + j % 16) % 16 * 2, 2), nullptr, 16);
    }
    return plain;
}

TEST_F(PackageTest, TheStoredBytesKeepToTheFormat) {
    Create(9, 3);
    package->RemoveFile(Add("gone", 1));
    Add("héllo", 4097);
    package->Save();
    const Bytes file = Files::Read(path);

    // Unit 0 holds the tables, unit 1 the removed file, units 2 and 3 the 4097 bytes. The removed
    // file's unit is not taken again before a reopening.
    ASSERT_EQ(file.size(), 4 * kUnit);
    EXPECT_TRUE(AsText(file).starts_with("SFS"));
    Bytes mixedFlag;
    for (int i = 3; i < 16; ++i) mixedFlag.push_back(file[i] ^ (i * 37));
    const Bytes super = Unscrambled(file, 16, 148, Md5::Of(mixedFlag), 3);
    EXPECT_EQ(NumberAt<std::int64_t>(super, 8), 638400000000000000);
    EXPECT_GT(NumberAt<std::int64_t>(super, 100), 638400000000000000);
    EXPECT_EQ(NumberAt<std::int64_t>(super, 124), -1);
    for (const auto& [offset, value] : {std::pair(96, 3), {108, 9}, {116, 7}, {132, 1}, {136, 1}, {144, 1}}) {
        EXPECT_EQ(NumberAt<int>(super, offset), value) << offset;
    }
    // Record 1 is in use; record 0 is free, and its high bit is bit 9.
    EXPECT_EQ(NumberAt<int>(file, 164), 0b10'0000'0010);
    // Records are 12 bytes each, so record 1 starts at 168 + 12: first unit, length in bytes,
    // index of the name. The -1 belongs to record 2, which is unused.
    EXPECT_EQ(NumberAt<int>(file, 168 + 12), 2);
    EXPECT_EQ(NumberAt<int>(file, 168 + 16), 4097);
    EXPECT_EQ(NumberAt<int>(file, 168 + 24), -1);

    const std::string dataKey = "53c3e08720a32b7ca3726dc55e415830";
    // The names follow the 9 records, 256 bytes each: a length byte, which is not scrambled, and
    // room for 255 more. Name index 1 would start at 168 + 108 + 256 = 532.
    const std::size_t nameRecord = 168 + 9 * 12 + 256 * NumberAt<int>(file, 168 + 20);
    EXPECT_EQ(AsText(Unscrambled(file, nameRecord + 1, file[nameRecord], dataKey)), "héllo");
    EXPECT_EQ(Unscrambled(file, 2 * kUnit, 4097, dataKey), Bytes(4097, 'h'));
}

TEST_F(PackageTest, SpaceIsReusedOnlyAfterReopeningExactFitFirstThenTheLargest) {
    Create(20, 10);
    const int small = Add("a", 5000);
    const int large = Add("b", 4 * kUnit);
    const std::int64_t largeUnit = UnitOf(large);
    EXPECT_EQ(Add("a", 6000), small);
    const int moved = Add("a", 9000);
    EXPECT_EQ(package->GetDataBlockStatus(small), DataBlockStatus::Free);
    package->RemoveFile(large);
    EXPECT_GT(UnitOf(Add("c", 5000)), UnitOf(moved));

    SaveAndReopen();
    const std::size_t length = Files::Read(path).size();
    // Free now are two units at `small` and four at `large`. No hole fits one unit exactly, so the
    // largest is split and leaves three; those fit "e" exactly, and the two at `small` fit "f".
    // The file does not grow.
    EXPECT_EQ(Add("d", kUnit), large);
    EXPECT_EQ(UnitOf(Add("e", 3 * kUnit)), largeUnit + 1);
    EXPECT_EQ(Add("f", 2 * kUnit), small);
    SaveAndReopen();
    EXPECT_EQ(Files::Read(path).size(), length);
}

TEST_F(PackageTest, WhatCannotBeStoredChangesNothing) {
    Create(3, 1);
    EXPECT_EQ(Add("empty", 0), SFile::kEmptySource);
    EXPECT_THAT(ErrorOf([&] { Add(std::string(256, 'n'), 1); }), HasSubstr("too long"));
    const std::string longest(255, 'n');
    // Index 0 shows that the two refused files took no record. This name uses up the only name
    // place, so the next file is refused although blocks are left.
    EXPECT_EQ(Add(longest, 1), 0);
    EXPECT_EQ(Add("second", 1), SFile::kFull);
    SaveAndReopen();
    EXPECT_EQ(package->GetBytes(longest), Bytes{'n'});
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("file not exist! "), "len:255"));
}

TEST_F(PackageTest, OfTwoRecordsWithOneNameTheLaterWinsForGood) {
    Create(8, 2);
    Add("a", 10);
    Add("b", 20);
    package->Save();
    Bytes file = Files::Read(path);
    // Eight blocks need two bytes of flags instead of four, so the records start at 166. This sets
    // the name index of record 1 to 0, and both records now carry the name "a".
    file[166 + 12 + 8] = 0;
    Store(file);

    ASSERT_TRUE(Open());
    EXPECT_EQ(package->GetBytes("a"), Bytes(20, 'b'));
    EXPECT_THAT(log.errors, ElementsAre("blockDataDic.ContainsKey(a)", "StringBlockDic.ContainsKey(0)"));
    package->RemoveFile(1);
    SaveAndReopen();
    EXPECT_THAT(package->Entries(), IsEmpty());
}

TEST_F(PackageTest, RandomRunsAgreeWithAPlainMap) {
    int refused = 0;
    for (unsigned seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::map<std::string, Bytes> model;
        // There are always two more names than places, so a package can fill up: seed 0 draws from
        // 4 names for 2 places.
        Create(6 + 3 * seed, 2 + seed);
        for (int step = 0; step < 300; ++step) {
            const std::string name = ToText(random() % (4 + seed));
            const unsigned action = random() % 10;
            if (action < 5) {
                Bytes content(1 + random() % (5 * kUnit), step);
                content.front() = content.back() = random();
                const bool stored = Add(name, content) >= 0;
                if (stored) model[name] = content;
                refused += !stored;
            } else if (action < 8) {
                ASSERT_EQ(package->RemoveFile(package->GetDataBlockIndex(name).value_or(-1)), model.erase(name) == 1);
            } else if (action == 8) {
                package->Save();
            } else {
                SaveAndReopen();
            }
            ASSERT_EQ(package->FileCount(), std::ssize(model));
            if (action < 9) continue;
            for (const auto& [stored, content] : model) ASSERT_TRUE(package->GetBytes(stored) == content) << step;
        }
    }
    EXPECT_GT(refused, 50) << "the runs must reach full packages";
}

TEST_F(PackageTest, ADamagedPackageIsRefusedOrUsableButNeverUnsafe) {
    Create(5, 3);
    package->RemoveFile(Add("a", 9000));
    Add("b", 100);
    Add("c", 5000);
    package->Save();
    const Bytes sound = Files::Read(path);
    const auto use = [&](ByteSpan content) {
        Store(content);
        return ErrorOf([&] {
            if (!Open()) throw Error("no package");
            for (const SFile::Entry& entry : package->Entries()) EXPECT_TRUE(package->GetBytes(entry.name));
            Add("new", 5000);
            package->Save();
            EXPECT_LT(FileStream(path).Length(), 1 << 20);
        });
    };

    // The last length cuts into the content of "c": it starts at unit 5, behind three units of "a"
    // and one of "b", and loses the last of its 5000 bytes.
    for (const std::size_t length : {0, 2, 3, 16, 100, 170, 500, 4096, 5 * kUnit + 4999}) {
        EXPECT_NE(use(ByteSpan(sound).first(length)), "") << length;
    }
    int refused = 0;
    for (std::size_t bit = 0; bit < 8 * 230; ++bit) {
        Bytes flipped = sound;
        flipped[bit / 8] ^= 1 << bit % 8;
        refused += !use(flipped).empty();
    }
    EXPECT_GT(refused, 200);
}

}  // namespace
