#include <thread>

#include "core/CoreTest.h"
#include "core/buffers/StreamBufferPool.h"
#include "core/pools/BetterLinkedList.h"
#include "core/pools/BetterStringBuilder.h"
#include "core/pools/CustomDataStructHelper.h"
#include "core/pools/ListMap.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/ValueObject.h"
#include "core/pools/ZRBetterDelegate.h"
#include "support/AllocationCount.h"

namespace {

using namespace CustomDataStruct;
using PoolsTest = CoreTest;
using PoolsThreadsTest = CoreTest;

std::string Listed(const BetterLinkedList<int>& list) {
    std::string text;
    for (const auto& node : list) text += ToText(node.Value);
    return text;
}

TEST_F(PoolsTest, TheLinkedListKeepsItsOrderAndReusesItsNodes) {
    BetterLinkedList<int> list, other;
    list.RemoveFirst();
    auto& two = list.AddLast(2);
    list.AddBefore(two, 1);
    list.AddAfter(two, 1);
    list.AddFirst(0);
    EXPECT_EQ(Listed(list), "0121");
    EXPECT_EQ(list.FindLast(1), list.Last());
    EXPECT_NE(ErrorOf([&] { other.Remove(&two); }), "");

    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(&list.AddLast(3), &two);
    std::array<int, 5> array{9};
    list.CopyTo(array, 1);
    EXPECT_THAT(array, ElementsAre(9, 0, 1, 1, 3));
    EXPECT_NE(ErrorOf([&] { list.CopyTo(array, 2); }), "");

    for (int value = 0; value < 1500; ++value) list.AddLast(value);
    list.Clear();
    EXPECT_EQ(ObjPool<BetterLinkedListNode<int>>::IdleCount(), 1000u);
}

TEST_F(PoolsTest, TheListMapRenumbersItsKeysAndRefusesADuplicate) {
    ListMap<std::string, int> map;
    for (const char* key : {"a", "b", "c"}) map.Set(key, *key);
    EXPECT_TRUE(map.Remove("a"));
    map.Set("b", 1);
    EXPECT_NE(ErrorOf([&] { map.Add("c", 2); }), "");
    EXPECT_THAT(map.Values(), ElementsAre(1, 'c'));
    EXPECT_EQ(map.GetKeyIndex("c"), 1);
    EXPECT_EQ(ErrorOf([] { ListMap<Ref<Object>, int>().Add(nullptr, 1); }), "Key can not be null.");
}

TEST_F(PoolsTest, AListReleasedTwiceIsNotHandedOutTwice) {
    using Lists = Ravo::ListPool<int>;
    auto &first = Lists::Get(), &second = Lists::Get();
    first.push_back(1);
    for (auto* list : {&first, &second, &first}) Lists::Release(*list);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("already released")));
    EXPECT_EQ((std::set{&Lists::Get(), &Lists::Get(), &Lists::Get()}.size()), 3u);
    EXPECT_THAT(first, IsEmpty());
}

TEST_F(PoolsTest, ADelegateRunsOnlyWithItsExactTypesAndAlwaysReturnsToItsPool) {
    std::string calls;
    const DelegateCallback<char, int> callback(
        [&](char extra, int stored) { calls += Format("{0}{1}", extra, stored); });
    IDelegateAction action = ZRBetterDelegate::GetAction(callback, 7);
    action.Invoke('x');
    action.Invoke('y');
    ZRBetterDelegate::GetAction(callback, 8).Invoke(1.5);
    ZRBetterDelegate::GetAction(callback).Invoke();
    EXPECT_EQ(calls, "x7");
    EXPECT_THAT(log.errors, ElementsAre(testing::EndsWith("<char int> signature not match!2 params are : double, int"),
                                        testing::EndsWith(" signature not match!")));
    EXPECT_EQ(ZRBetterDelegate::IdleCount<int>(), 1u);

    std::vector<IDelegateAction> burst;
    for (int count = 0; count < 150; ++count) burst.push_back(ZRBetterDelegate::GetAction(callback, count));
    burst.clear();
    EXPECT_EQ(ZRBetterDelegate::IdleCount<int>(), 100u);
    EXPECT_EQ(Helper::HandleTypeFullName(
                  "Map[[Key, mscorlib, Version=1.0, PublicKeyToken=null],[Val, Culture=neutral, PublicKeyToken=null]]"),
              "Map[[Key][Val]]");
}

TEST_F(PoolsTest, AValueHolderGivesOnlyItsOwnType) {
    const auto holder = ValueObject::Get(std::any(3.5));
    EXPECT_EQ(holder->Value<double>(), 3.5);
    EXPECT_EQ(ErrorOf([&] { holder->Value<int>(); }), "ExceptedType = <int>, TryGetType = <double>");
    EXPECT_THAT(ErrorOf([] { ValueObject::Get(std::any(std::string())); }), HasSubstr("Unknow type <"));
    EXPECT_EQ(ValueObject::Value<int>(ValueObject::TryGet(4)), 4);
    EXPECT_EQ(ValueObject::IdleCount(), 1u);
}

TEST_F(PoolsTest, TheTextBuilderRoundsFormatsAndInserts) {
    const std::tuple<double, int, const char*> numbers[] = {{1.05, 2, "1.05"},
                                                            {-0.5, 1, "-0.5"},
                                                            {0.999, 2, "1.00"},
                                                            {2.5, 0, "3.0"},
                                                            {0.125, 2, "0.13"},
                                                            {7, -1, "7.0"},
                                                            {1e20, 1, "100000000000000000000.0"},
                                                            {0.5, 20, "0.50000000000000000000"}};
    for (const auto& [value, precision, text] : numbers)
        EXPECT_EQ(BetterStringBuilder().Append(value, precision).View(), text);

    BetterStringBuilder builder;
    builder.AppendFormat("{{0}+{1} {3} {", 1, "two").Append(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(builder.View(), "{1+two {3} {-9223372036854775808");
    builder.Clear();
    builder.Append("Äbc").Insert(3, 42).Insert(0, 1.5, 1).Insert(0, "ab", 2).ToUpper();
    EXPECT_EQ(builder.View(), "ABAB1.5ÄB42C");
    EXPECT_TRUE(builder.PartEquals("1.5", 4, 3) && !builder.PartEquals("C?", 12, 2));
    EXPECT_NE(ErrorOf([&] { builder.Insert(99, 1); }), "");
}

TEST_F(PoolsTest, ASceneLoadEmptiesTheSharedPoolsButKeepsTheBuffers) {
    Helper::Startup();
    BetterStringBuilder shared, local(0, 0, BetterStringBuilderBufferType::LocalOnly);
    const auto text = shared.Append("text").ToString();
    EXPECT_EQ(BetterStringBuilder().Append("text").ToString(), text);
    EXPECT_NE(local.Append("text").ToString(), text);
    ZRBetterDelegate::GetAction(DelegateCallback<>([] {})).Invoke();
    ValueObject::Get(1);
    StreamBufferPool::RecycleBuffer(Bytes(4));

    LoadEmptyScene();
    EXPECT_NE(shared.ToString(), text);
    EXPECT_EQ(ZRBetterDelegate::IdleCount<>() + ValueObject::IdleCount(), 0u);
    EXPECT_EQ(local.BufferSize(), 1u);
    EXPECT_EQ(StreamBufferPool::bufferCount(), 1);
}

TEST_F(PoolsTest, WarmPoolsAllocateNothing) {
    BetterLinkedList<int> list;
    BetterStringBuilder builder(256);
    int sum = 0;
    const DelegateCallback<int, int> add([&](int a, int b) { sum += a + b; });
    const auto work = [&] {
        for (int round = 0; round < 300; ++round) {
            for (int value = 0; value < 50; ++value) list.AddLast(value);
            list.Clear();
            ZRBetterDelegate::GetAction(add, 1).Invoke(2);
            builder.Clear();
            builder.Append(-round)
                .Append(round * 0.37, 3)
                .Insert(1, 1234567890123)
                .AppendFormat("{0} of {1}, {2}", round, 300, -1)
                .ToString();
            StreamBufferPool::RecycleBuffer(StreamBufferPool::GetBuffer(64));
        }
    };
    EXPECT_GT(CountAllocations(work), 0u);
    EXPECT_EQ(CountAllocations(work), 0u);
    EXPECT_EQ(sum, 1800);
}

TEST_F(PoolsTest, ScriptsGetTheirRecycledBuffersBackCleanAndOnlyOnce) {
    Lua(R"(Pool = V.CustomDataStruct.StreamBufferPool
        stream = Pool.GetStream(48, true, true)
        local writer, reader = stream.binaryWriter, stream.binaryReader
        V.BinaryWriterExtentions.WriteShort(writer, -2)
        writer:WriteString("陈") writer:WriteFloat(1) writer:WriteDecimal(-12.5) writer:WriteChars("a陈c", 1, 1)
        assert(stream:ToArray(0, 29):ToBytes() == "\xFE\xFF\3陈\0\0\x80\x3F" .. string.pack("<I12I2BB", 125, 0, 1, 128) .. "陈")
        stream:ResetStream()
        assert(reader:ReadInt16() == -2 and reader:ReadString() == "陈" and reader:ReadSingle() == 1)
        assert(reader:ReadDecimal() == -12.5 and reader:ReadChar() == 0x9648)
        stream:CopyFrom(stream:GetBuffer(), 0, 1, 2)
        assert(stream:GetBuffer()[2] == 0xFE and #stream:ToArray() == 48)

        Pool.RecycleStream(stream) Pool.RecycleStream(stream)
        assert(Pool.GetStream(48, false, true) == stream and Pool.GetStream(48, true, true) ~= stream)
        assert(stream:Position() == 0 and stream:GetBuffer()[2] == 0 and Pool.streamCount == 0)

        assert(Pool.DeepCopy(nil) == nil and #Pool.DeepCopy("") == 0)
        for size = 1, 600 do Pool.RecycleBuffer(Pool.GetBuffer(size)) end
        assert(Pool.bufferCount == 501))");
    ExpectLuaErrors({
        {"Pool.GetBuffer(0)", "expectedSize must > 0!"},
        {"Pool.GetStream(0x7fffffff, true, true)", "expectedSize must <="},
        {"return stream.binaryWriter", "The stream buffer can not write!"},
        {"return Pool.GetStream(1, false, false).memStream", "can not read and can not write!"},
        {"stream:CopyFrom('abc', 1, 0, 3)", "outside"},
        {"stream:CopyFrom('abc', 0, 46, 3)", "outside"},
        {"stream:CopyTo(Pool.GetBuffer(2), 0, -1, 1)", "outside"},
        {"stream:ToArray(0x7fffffff, 0x7fffffff)", "outside"},
        {"stream:GetBuffer()[49] = 1", "ndex"},
        {"stream:SetPosition(math.maxinteger) stream.binaryReader:ReadByte()", "outside"},
        {"local reader = stream.binaryReader stream:Dispose() reader:ReadByte()", "closed"},
    });
}

TEST_F(PoolsThreadsTest, NothingIsHandedToTwoThreadsAtOnce) {
    std::atomic<int> faults = 0, calls = 0;
    const DelegateCallback<int, int> compare([&](int a, int b) { faults += a != b, ++calls; });
    const auto work = [&](int mark) {
        for (int round = 0; round < 2000; ++round) {
            auto number = ObjPool<int>::Get();
            auto stream = StreamBufferPool::GetStream(8, true, true);
            const auto holder = ValueObject::Get(*number = mark);
            faults += stream->Data()[0] != 0;
            stream->binaryWriter().WriteNumber(mark);
            Bytes copy = stream->ToArray();
            ZRBetterDelegate::GetAction(compare, mark).Invoke(holder->Value<int>());
            faults += *number != mark || copy[0] != mark;
            ObjPool<int>::Release(std::move(number));
            StreamBufferPool::RecycleStream(std::move(stream));
            StreamBufferPool::RecycleBuffer(std::move(copy));
        }
    };
    {
        const std::jthread a(work, 1), b(work, 2), c(work, 3);
        for (int load = 0; load < 200; ++load) Helper::Cleanup();
    }
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(calls, 6000);
}

}  // namespace
