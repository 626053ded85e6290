#!/usr/bin/env bash
# Makes each fuzz target's seeds, corpus/<Target>/seed-*, from the engine's own files and what the project's tools
# build. What a fuzzer found and keeps has another name, and stays.
#   tests/fuzz/make-seeds.sh [TARGET...]      every target when none is named
set -euo pipefail
cd "$(dirname "$0")"
root=../..
bin=$root/build/release/bin

# seeds TARGET FILE...: the files become the target's seeds, named for themselves.
seeds() {
    local target=$1 file
    shift
    mkdir -p "corpus/$target"
    rm -f "corpus/$target"/seed-*
    for file in "$@"; do cp "$file" "corpus/$target/seed-$(basename "$file")"; done
}

# written TARGET NAME: the bytes on the standard input become the target's seed NAME.
written() { cat >"corpus/$1/seed-$2"; }

# scripted TARGET SCRIPT: the seeds that a script writes in the module, each as a log line "seed NAME HEX", when the
# desktop host runs content of that script alone.
scripted() {
    local target=$1 script=$2 work name hex
    work=$(mktemp -d)
    local assets=$work/source/Assets/AssetsPackage
    mkdir -p "$assets/Config" "$assets/Lua/Common" "$assets/Lua/Lumo" "corpus/$target"
    printf '[GameSetting]\n' >"$assets/Config/gameCfg.txt"
    : >"$assets/Lua/Common/Main.lua"
    echo 'HotfixMain = {Start = function() end}' >"$assets/Lua/Lumo/HotfixMain.lua"
    cat >"$assets/Lua/GameMain.lua" <<LUA
local function Seed(name, bytes)
    print("seed " .. name .. " " .. bytes:gsub(".", function(c) return ("%02x"):format(c:byte()) end))
end
GameMain = {Start = function() $script
    Vintora.VessaToNative.Instance:RealQuit()
end}
LUA
    "$bin/vintora-content" build "$work/source" "$work/out" >/dev/null
    "$bin/vintora" --app "$work/out/app" --data "$work/data" --headless --answers "$root/sample/host/answers.json" \
        </dev/null >/dev/null 2>"$work/log"
    rm -f "corpus/$target"/seed-*
    grep '^seed ' "$work/log" | while read -r _ name hex; do
        python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read()))' <<<"$hex" | written "$target" "$name"
    done
    rm -rf "$work"
}

Shader() { seeds Shader "$root"/src/engine/shaders/*.shader; }

# The sample's answers to each request, as the host's lines; its touches, which are no messages; and each message that
# the host protocol's guide lists, with a text, and the venue and the owner of its examples.
HostLines() {
    seeds HostLines "$root"/sample/host/walk.jsonl
    python3 - "$root"/sample/host/answers.json "$root"/docs/host-protocol.md corpus/HostLines <<'PY'
import json, re, sys
answers, guide, corpus = sys.argv[1:]
for request, messages in json.load(open(answers)).items():
    with open(f"{corpus}/seed-{request}.jsonl", "w") as lines:
        for message in messages if isinstance(messages, list) else [messages]:
            print(json.dumps(message, ensure_ascii=False), file=lines)
messages = open(guide).read().split("\n## Messages to the module")[1].split("\n## ")[0]
venue, owner = (json.loads(example) for example in re.findall(r"```json\n(.*?)```", messages, re.S))
with open(f"{corpus}/seed-guide.jsonl", "w") as lines:
    for method in re.findall(r"`(n2u_\w+)`", messages.split("###")[0]):
        print(json.dumps({"object": "GameObject", "method": method, "arg": "1"}), file=lines)
    print(json.dumps({"method": "n2u_setTreasureList", "arg": venue}, ensure_ascii=False), file=lines)
    print(json.dumps({"method": "n2u_chang_user_info", "arg": owner}, ensure_ascii=False), file=lines)
PY
}

# Frames as the scripts' connection reads them: the body's length with `WriteInt`, then the body, which the target's
# script reads by its first byte.
TcpFrames() {
    scripted TcpFrames '
    local function Frame(write)
        local body, frame = Vintora.ByteBuffer(), Vintora.ByteBuffer()
        write(body)
        frame:WriteInt(#body:ToBytes())
        return frame:ToBytes() .. body:ToBytes()
    end
    local numbers = Frame(function(b) b:WriteByte(0) b:WriteShort(7) b:WriteInt(-2) b:WriteLong(1 << 40) end)
    local reals = Frame(function(b) b:WriteByte(1) b:WriteFloat(1.5) b:WriteDouble(-2) end)
    local fixed = Frame(function(b) b:WriteByte(2) b:WriteInt(5) b:WriteString("hello") b:WriteBytes("\1\2") end)
    local text = Frame(function(b) b:WriteByte(3) b:WriteString("陈 text") end)
    local empty = Frame(function() end)
    local negative = Vintora.ByteBuffer()
    negative:WriteInt(-1)
    Seed("numbers", numbers)
    Seed("reals", reals)
    Seed("fixed", fixed)
    Seed("text", text)
    Seed("stream", numbers .. empty .. reals .. fixed .. text)
    Seed("unfinished", numbers .. text:sub(1, -3))
    Seed("negative", numbers .. negative:ToBytes() .. text)
    Seed("too-large", Frame(function(b) b:WriteByte(3) b:WriteString(("x"):rep(5000)) end))'
}

# Frames as a WebSocket server sends them, unmasked; a binary message has its type in four bytes first. One fragment
# is longer than the client's buffer, which then hands it over in pieces.
WebSocketMessages() {
    scripted WebSocketMessages '
    local function Frame(opcode, payload, final)
        local first = (final == false and 0 or 0x80) | opcode
        if #payload < 126 then return string.pack(">BB", first, #payload) .. payload end
        if #payload < 65536 then return string.pack(">BBI2", first, 126, #payload) .. payload end
        return string.pack(">BBI8", first, 127, #payload) .. payload
    end
    local text, binary, continuation, close, ping = 1, 2, 0, 8, 9
    local message = Vintora.ByteBuffer()
    message:WriteInt(7)
    message:WriteString("body")
    Seed("text", Frame(text, "hello"))
    Seed("binary", Frame(binary, message:ToBytes()))
    Seed("long", Frame(binary, ("z"):rep(300)))
    Seed("fragments", Frame(text, "ab", false) .. Frame(ping, "p") .. Frame(continuation, ("cd"):rep(100), false)
        .. Frame(continuation, "ef"))
    Seed("binary-fragments", Frame(binary, "\7\0", false) .. Frame(continuation, "\0\0data"))
    Seed("close", Frame(text, "x") .. Frame(close, string.pack(">I2", 4001) .. "bye"))
    Seed("close-without-code", Frame(close, ""))
    Seed("pieces", Frame(text, ("ab"):rep(35000), false) .. Frame(continuation, "end"))'
}

# The tests' schemas, as a script loads them, and messages of each type that protoc encodes.
ProtobufMessages() {
    local schemas=$root/tests/engine/script/schemas set
    set=$(mktemp)
    protoc -I"$schemas" --include_imports -o "$set" game.proto
    mkdir -p corpus/ProtobufMessages
    rm -f corpus/ProtobufMessages/seed-*
    while IFS='|' read -r name type text; do
        {
            python3 -c 'import os, struct, sys; sys.stdout.buffer.write(struct.pack("<I", os.path.getsize(sys.argv[1])))' "$set"
            cat "$set"
            echo "$type"
            protoc -I"$schemas" --encode="$type" game.proto <<<"$text"
        } | written ProtobufMessages "$name"
    done <<'MESSAGES'
player|game.Player|id: -9007199254740993 mask: 18446744073709551615 depth: -3 speed: 1.5 online: true mood: GLAD avatar: "\000\377" scores: [1, 300] items { name: "hat" inside { name: "pin" } } slots { key: "a" value { name: "x" } } slots { key: "b" value {} } phone: 0 old { id: 1 }
mail|game.Player|mail: "a@b" old { id: 2 level: 7 note: "n" }
empty|game.Player|
item|game.Item|name: "hat" inside { name: "pin" inside { name: "tip" } }
old|Old|id: 3 note: "kept"
MESSAGES
    rm -f "$set"
}

all=(Shader HostLines TcpFrames WebSocketMessages ProtobufMessages)

targets=("$@")
((${#targets[@]} > 0)) || targets=("${all[@]}")
for target in "${targets[@]}"; do "$target"; done
