#!/usr/bin/env bash
# Tries the set-up of scripts/common.sh on scratch systems. With stand-ins for apt-get and dpkg: how an install ends
# when it brings the packages or too little, how it completes one that an earlier install left unfinished, which
# services it names, the policy-rc.d of an earlier set-up that it removes, how it ends when it is stopped, and how
# test.sh's nginx is unpacked. With the real apt-get on a scratch system: how it waits for another apt. And that the
# project configures without the tests' libraries.
#   tests/setup/set-up-test.sh      ctest runs it as SetUp
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# What install runs the install in.
confine=()

# expect WHAT COMMAND... runs the command, and counts a failure when it fails.
expect() {
    local what=$1
    shift
    "$@" || { echo "FAILED: $what" >&2 && ((++failures)); }
}

# new_system NAME makes a system, for apt too, on which the package old is installed, with a service of its own.
new_system() {
    local root=$scratch/$1
    mkdir -p "$root"/etc/apt/{apt.conf.d,preferences.d,sources.list.d} "$root"/var/lib/apt/lists/partial \
        "$root"/var/cache/apt/archives/partial "$root"/var/lib/dpkg/{info,updates} "$root"/var/log/apt \
        "$root"/usr/sbin "$root"/lib/systemd/system "$root"/etc/init.d
    package old 'install ok installed' >"$root/var/lib/dpkg/status"
    touch "$root"/lib/systemd/system/old.service
    echo /lib/systemd/system/old.service >"$root"/var/lib/dpkg/info/old.list
    echo "$root"
}

# package NAME STATUS prints a package's entry of dpkg's status file.
package() {
    printf 'Package: %s\nStatus: %s\nMaintainer: nobody\nArchitecture: all\nVersion: 1.0\nDescription: %s\n\n' \
        "$1" "$2" "$1"
}

# stand_in COMMAND ROOT SCRIPT puts a COMMAND that runs SCRIPT, with the system's folder in $root, first on the PATH of
# the installs. An apt-get's update only touches ROOT/updated.
stand_in() {
    mkdir -p "$scratch/bin"
    {
        printf '#!/bin/bash\nroot=%q\n' "$2"
        [[ $1 != apt-get ]] || printf 'case " $* " in *" update "*) touch "$root/updated" && exit 0 ;; esac\n'
        printf '%s\n' "$3"
    } >"$scratch/bin/$1"
    chmod +x "$scratch/bin/$1"
}

# install NAME ACTION [DPKG] runs install_quietly web on a new system NAME, with an apt-get that runs ACTION to install.
# With DPKG, an earlier install left web unpacked, and a dpkg that runs DPKG completes it. It prints the status and what
# the install said.
install() {
    local root=$scratch/$1 status=0 lines
    new_system "$1" >/dev/null
    [[ -z ${3:-} ]] || package web 'install ok unpacked' >>"$root/var/lib/dpkg/status"
    package web 'install ok installed' >"$root/web.entry"
    rm -f "$scratch/bin/dpkg"
    stand_in apt-get "$root" "$2"
    [[ -z ${3:-} ]] || stand_in dpkg "$root" "$3"
    lines=$(PATH=$scratch/bin:$PATH "${confine[@]}" bash -c \
        'source scripts/common.sh && system_root=$1 && install_quietly web' ./test.sh "$root" 2>&1) || status=$?
    echo "$status $lines"
}

install_test() {
    local bring='cat "$root/web.entry" >>"$root/var/lib/dpkg/status"'
    expect "an install that brings the package ends well, without a word" test "$(install brought "$bring")" == "0 "
    expect "an install that ends without the package fails, in one line that says what to do" \
        test "$(install short :)" == \
        "1 The install ended without web: run ./test.sh again, or see why with apt-get install web"
    # Like apt, the stand-in refuses to install while dpkg's journal holds an install that was stopped.
    local refuse='[[ -z $(ls -A "$root/var/lib/dpkg/updates") ]] || exit 100'
    local complete='[[ $* == *--configure\ -a* ]] && rm "$root"/var/lib/dpkg/updates/* &&'
    complete+=" sed -i 's/ok unpacked/ok installed/' \"\$root/var/lib/dpkg/status\""
    mkdir -p "$scratch/unfinished/var/lib/dpkg/updates" && touch "$scratch/unfinished/var/lib/dpkg/updates/0001"
    expect "an install that an earlier one left unfinished is completed, in one line, and then goes on" \
        test "$(install unfinished "$refuse" "$complete")" == \
        "0 An earlier install was left unfinished: completing it with dpkg --configure -a"
    # A chroot without /proc has no /dev/fd either, and lslocks, which reads /proc, finds no lock there.
    if unshare --mount true 2>/dev/null; then
        confine=(unshare --mount sh -c 'mount -t tmpfs none /proc && exec "$@"' without-proc)
        expect "without /proc, an install that brings the package ends well" test "$(install no-proc "$bring")" == "0 "
        confine=()
    fi
}

# brings PACKAGE [FILE LINK]... prints an install's action that brings the package with those files, each one empty,
# or a link to LINK where that is not empty.
brings() {
    local name=$1 file link
    shift
    printf 'cat >>"$root/var/lib/dpkg/status" <<"EOF"\n%s\n\nEOF\n' "$(package "$name" 'install ok installed')"
    while (($# > 0)); do
        file=$1 link=$2
        shift 2
        printf 'mkdir -p "$root%s" && ' "$(dirname "$file")"
        if [[ -n $link ]]; then printf 'ln -s %q "$root%s" && ' "$link" "$file"; else printf 'touch "$root%s" && ' "$file"; fi
        printf 'echo %q >>"$root/var/lib/dpkg/info/%s.list"\n' "$file" "$name"
    done
}

services_test() {
    # web brings a daemon with a socket, a template and an init script; common's boot script is masked, and so is no
    # service; plain has none, and old, which has one, was there before.
    local action lines
    action=$(brings web /lib/systemd/system/web.service '' /usr/lib/systemd/system/web.socket '' \
        /lib/systemd/system/web@.service '' /etc/init.d/web '')
    action+=$'\n'$(brings common /etc/init.d/common '' /lib/systemd/system/common.service /dev/null)
    action+=$'\n'$(brings plain /usr/share/doc/plain/README '')
    lines=$(install services "$action")
    expect "an install names each service that it brought, in one line, with how to stop and disable it" \
        test "$lines" == "0 web brought the service web web.socket, which may be running: systemctl disable --now \
web web.socket stops and disables it; without systemd, service web stop && update-rc.d web disable"
}

policy_test() {
    local root policy lines
    root=$(new_system policy)
    policy=$root/usr/sbin/policy-rc.d
    printf "#!/bin/sh\n# Vintora's set-up put this here for its install, process 12, and removes it when that ends.\n\
exit 101\n" >"$policy"
    lines=$(PATH=$scratch/bin:$PATH bash -c 'source scripts/common.sh && system_root=$1 && install_quietly' ./test.sh \
        "$root" 2>&1)
    expect "the policy-rc.d that an earlier set-up left goes, in one line" test ! -e "$policy" -a "$lines" == \
        "Removing $policy, which an earlier set-up left, and which refuses to start any service"
    printf '#!/bin/sh\nexit 101\n' >"$policy"
    lines=$(PATH=$scratch/bin:$PATH bash -c 'source scripts/common.sh && system_root=$1 && install_quietly' ./test.sh \
        "$root" 2>&1)
    expect "the machine's own policy-rc.d stays, without a word" test "$(cat "$policy")$lines" == $'#!/bin/sh\nexit 101'
}

# project makes a copy of the set-up whose packages.txt has the one package web, in the group one, and prints its
# folder. Its sudo runs the command as it is.
project() {
    local project=$scratch/project
    mkdir -p "$project/scripts"
    cp scripts/common.sh "$project/scripts/"
    printf '[one]\nweb\n' >"$project/scripts/packages.txt"
    stand_in sudo / 'exec "$@"'
    echo "$project"
}

stop_test() {
    local project root signal status lines install
    project=$(project)
    for signal in INT:130 TERM:143 HUP:129; do
        root=$(new_system "stopped-${signal%:*}")
        # Like apt, the stand-in catches the signals and exits as if it had failed.
        stand_in apt-get "$root" 'trap "touch \"\$root/apt-stopped\"; exit 1" INT TERM HUP
            touch "$root/apt-started"
            for ((i = 0; i < 100; ++i)); do sleep 0.1; done'
        lines=$scratch/stopped-${signal%:*}.lines
        # In a process group of its own, as a command that a terminal runs.
        set -m
        (cd "$project" && PATH=$scratch/bin:$PATH exec bash -c \
            'source scripts/common.sh && system_root=$1 && install_packages one && echo built' ./test.sh "$root") \
            >"$lines" 2>&1 &
        install=$!
        set +m
        until [[ -e $root/apt-started ]] || ! kill -0 $install 2>/dev/null; do sleep 0.05; done
        # Ctrl-C signals the whole group; kill and a closed terminal, the command's process.
        if [[ $signal == INT:* ]]; then kill -INT -- -$install; else kill -"${signal%:*}" $install; fi
        status=0
        # The shell would tell of a job ended by HUP.
        wait $install 2>/dev/null || status=$?
        expect "an install stopped by ${signal%:*} ends so, and builds nothing" test $status == "${signal#*:}" -a \
            "$(cat "$lines")" == $'Installing: web\nThe install was stopped: run ./test.sh again to finish it'
        expect "and its apt-get is stopped by ${signal%:*}" test -e "$root/apt-stopped"
    done
}

# holder ROOT holds the locks of apt's lists and then of dpkg, as another apt takes them. It takes the first and touches
# ROOT/held, takes the second when ROOT/lists-free is there, and lets go of that when ROOT/dpkg-free is there, or in the
# end, lest a failing run wait for good.
holder() {
    exec python3 - "$1" <<'EOF'
import fcntl, os, sys, time
root = sys.argv[1]
def hold(path):
    lock = open(root + path, "a")
    fcntl.lockf(lock, fcntl.LOCK_EX)
    return lock
def wait_for(name):
    for _ in range(200):
        if os.path.exists(root + "/" + name):
            return
        time.sleep(0.05)
lists = hold("/var/lib/apt/lists/lock")
open(root + "/held", "w").close()
wait_for("lists-free")
dpkg = hold("/var/lib/dpkg/lock-frontend")
lists.close()
wait_for("dpkg-free")
EOF
}

# Two installs at once take turns through apt's own locks: the real apt-get, on a scratch system that it is pointed at.
turns_test() {
    command -v python3 >/dev/null || return
    local root lines=$scratch/turns.lines holder install status=0
    root=$(new_system turns)
    printf 'Dir "%s/";\nDir::State::status "%s/var/lib/dpkg/status";\n' "$root" "$root" >"$root/apt.conf"
    holder "$root" &
    holder=$!
    until [[ -e $root/held ]] || ! kill -0 "$holder" 2>/dev/null; do sleep 0.05; done
    APT_CONFIG=$root/apt.conf bash -c 'source scripts/common.sh && system_root=$1 && install_quietly web' ./test.sh \
        "$root" >"$lines" 2>&1 &
    install=$!
    until grep -q "Waiting for another apt to end" "$lines" || ! kill -0 $install 2>/dev/null; do sleep 0.05; done
    touch "$root/lists-free"
    until grep -q "Waiting for another apt or dpkg" "$lines" || ! kill -0 $install 2>/dev/null; do sleep 0.05; done
    touch "$root/dpkg-free"
    wait $install || status=$?
    wait "$holder"
    # The scratch system has no package lists, so apt finds no web in the end.
    expect "an install waits, saying so, for another apt's update and then for its install, and fails on neither" \
        test "$(grep -v '^E: Unable to locate package web$' "$lines")" == "Waiting for another apt to end
Waiting for another apt or dpkg to end
The install ended without web: run ./test.sh again, or see why with apt-get install web"
}

nginx_test() {
    local package=$scratch/nginx-package folder=$scratch/build/nginx lines
    mkdir -p "$package/usr/sbin" "$package/DEBIAN"
    printf '#!/bin/sh\necho nginx\n' >"$package/usr/sbin/nginx"
    chmod +x "$package/usr/sbin/nginx"
    printf 'Package: nginx\nVersion: 1.0\nArchitecture: all\nMaintainer: nobody\nDescription: nginx\n' \
        >"$package/DEBIAN/control"
    dpkg-deb -b "$package" "$scratch/nginx_1.0_all.deb" >/dev/null
    # The package lists lack nginx until they are fetched.
    stand_in apt-get "$scratch" '[[ $* == *download\ *nginx && -e $root/updated ]] && cp "$root/nginx_1.0_all.deb" .'
    lines=$(PATH=$scratch/bin:$PATH bash -c 'source scripts/common.sh && unpack_nginx "$1"' ./test.sh "$folder" 2>&1)
    expect "test.sh's nginx is the package's own program, unpacked, without a word" \
        test "$("$folder/usr/sbin/nginx")$lines$(ls "$scratch/build")" == "nginxnginx"
    rm -rf "$scratch/build"
    stand_in apt-get / 'echo "E: Unable to locate package nginx" >&2 && exit 100'
    lines=$(PATH=$scratch/bin:$PATH bash -c 'source scripts/common.sh && unpack_nginx "$1"' ./test.sh "$folder" 2>&1)
    expect "a failed fetch of nginx fails, in a line that says so, and leaves nothing" \
        test $? == 100 -a "$lines$(ls "$scratch/build")" == "E: Unable to locate package nginx
Could not fetch the nginx package, which the tests serve content with: see why with apt-get download nginx"
}

# Without GoogleTest, GoogleMock and Google Benchmark the project configures, for the programs and the sample alone,
# and its configuration depends on dpkg's status, so that an install of them brings in the tests and benchmarks.
configure_test() {
    local build=$scratch/configured targets
    cmake -S . -B "$build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log" >&2; }
    targets=$(ninja -C "$build" -t targets all 2>/dev/null | sed 's/:.*//')
    expect "without the tests' libraries the project configures, with the programs and the sample and no tests" \
        test "$(grep -xE 'bin/vintora|bin/vintora-content|sample|tests/e2e_tests|bin/vintora-bench' <<<"$targets" |
            sort | tr '\n' ' ')" == "bin/vintora bin/vintora-content sample "
    [[ ! -e /var/lib/dpkg/status ]] ||
        expect "and configures again once dpkg's status changes" \
            grep -q '^ *| */var/lib/dpkg/status$' <(ninja -C "$build" -t query build.ninja)
}

install_test
services_test
policy_test
stop_test
turns_test
nginx_test
configure_test
((failures == 0))
