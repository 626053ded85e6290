#!/usr/bin/env bash
# Makes each fuzz target's seeds, corpus/<Target>/seed-*, from the engine's own files and what the project's tools
# build. What a fuzzer found and keeps has another name, and stays.
#   tests/fuzz/make-seeds.sh [TARGET...]      every target when none is named
set -euo pipefail
cd "$(dirname "$0")"
root=../..

# seeds TARGET FILE...: the files become the target's seeds, named for themselves.
seeds() {
    local target=$1 file
    shift
    mkdir -p "corpus/$target"
    rm -f "corpus/$target"/seed-*
    for file in "$@"; do cp "$file" "corpus/$target/seed-$(basename "$file")"; done
}

# join FILE...: the files as one input of a target that takes several, with the break that Device.h names between them.
join() {
    local file first=1
    for file in "$@"; do
        ((first)) || printf '\n--vintora-fuzz-file--\n'
        cat "$file"
        first=0
    done
}

# The files of a device that has taken two updates, as the content builder and the update writer make them.
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
made_device=0
device() {
    ((made_device)) && return
    (cd "$root" && source scripts/common.sh && build release fuzz-device >/dev/null)
    "$root"/build/release/tests/fuzz/fuzz-device "$device"
    made_device=1
}
app_package() { echo "$device/app/AssetBundles/Package0.sfp"; }
updates() { echo "$device"/data/files/Package/Update*.sfp; }

Shader() { seeds Shader "$root"/src/engine/shaders/*.shader; }

Package() {
    device
    seeds Package "$(app_package)" $(updates)
}

# An app's first launch, with no boot index yet and with the one that it writes, and the next launch after two updates.
Mount() {
    device
    local scratch
    scratch=$(mktemp -d)
    join "$(app_package)" >"$scratch/installed"
    join "$(app_package)" "$device/fresh.bf" >"$scratch/launched"
    join "$(app_package)" "$device/data/files/Package/bootFile.bf" $(updates) >"$scratch/updated"
    seeds Mount "$scratch"/*
    rm -r "$scratch"
}

BootIndex() {
    device
    seeds BootIndex "$device/fresh.bf" "$device/data/files/Package/bootFile.bf"
}

# Zips that store the package as an app does, beside other entries, and one that compresses it.
AppZip() {
    device
    local scratch
    scratch=$(mktemp -d)
    python3 - "$(app_package)" "$scratch" <<'PYTHON'
import sys, zipfile
package, out = sys.argv[1:]
entry = "assets/AssetBundles/Package0.sfp"
def write(name, compression, before=(), after=()):
    with zipfile.ZipFile(f"{out}/{name}", "w") as archive:
        for other in before:
            archive.writestr(other, other, zipfile.ZIP_DEFLATED)
        archive.write(package, entry, compression)
        for other in after:
            archive.writestr(other, other, zipfile.ZIP_STORED)
write("stored.apk", zipfile.ZIP_STORED)
write("beside.apk", zipfile.ZIP_STORED, ["AndroidManifest.xml", "classes.dex"], ["lib/arm64-v8a/libmain.so"])
write("compressed.apk", zipfile.ZIP_DEFLATED)
PYTHON
    seeds AppZip "$scratch"/*
    rm -r "$scratch"
}

Ini() {
    device
    seeds Ini "$root"/sample/Assets/AssetsPackage/Config/*.txt "$device/server/androidtest/AssetBundles/verInfo.txt"
}

# The sample's table, and the one that the tuning tests match devices against.
Tuning() {
    local scratch
    scratch=$(mktemp -d)
    sed -n '/^constexpr char kTable\[\] = R"(/,/^)";/p' "$root"/tests/bridge/device/DeviceTest.cpp | sed '1d;$d' \
        >"$scratch/DeviceTest.txt"
    seeds Tuning "$root"/sample/Assets/AssetsPackage/Config/TolvexConfig.txt "$scratch/DeviceTest.txt"
    rm -r "$scratch"
}

all=(Shader Package Mount BootIndex AppZip Ini Tuning)

targets=("$@")
((${#targets[@]} > 0)) || targets=("${all[@]}")
for target in "${targets[@]}"; do "$target"; done
