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

# brings PACKAGE [FILE WHAT]... prints an install's action that brings the package with those files: each one empty
# where WHAT is, a link to TARGET where it is ->TARGET, and else holding the line WHAT.
brings() {
    local name=$1 file what
    shift
    printf 'cat >>"$root/var/lib/dpkg/status" <<"EOF"\n%s\n\nEOF\n' "$(package "$name" 'install ok installed')"
    while (($# > 0)); do
        file=$1 what=$2
        shift 2
        printf 'mkdir -p "$root%s" && ' "$(dirname "$file")"
        case $what in
        '') printf 'touch "$root%s" && ' "$file" ;;
        '->'*) printf 'ln -s %q "$root%s" && ' "${what#->}" "$file" ;;
        *) printf 'echo %q >"$root%s" && ' "$what" "$file" ;;
        esac
        printf 'echo %q >>"$root/var/lib/dpkg/info/%s.list"\n' "$file" "$name"
    done
}

services_test() {
    # web brings a daemon with a socket, a template and an init script. common's init script only runs at boot, and
    # quiet's is masked by a unit of its name that another package brings, as systemd's package masks several; plain
    # has no service, and old, which has one, was there before.
    local action lines daemon='# Default-Start: 2 3 4 5'
    action=$(brings web /lib/systemd/system/web.service '' /usr/lib/systemd/system/web.socket '' \
        /lib/systemd/system/web@.service '' /etc/init.d/web "$daemon")
    action+=$'\n'$(brings common /etc/init.d/common '# Default-Start: S')
    action+=$'\n'$(brings quiet /etc/init.d/quiet "$daemon")
    action+=$'\n'$(brings masks /lib/systemd/system/quiet.service '->/dev/null')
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
        # Under set -e, as test.sh runs it.
        (cd "$project" && PATH=$scratch/bin:$PATH exec bash -c \
            'set -euo pipefail; source scripts/common.sh; system_root=$1; install_packages one; echo built' ./test.sh \
            "$root") \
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

# holder ROOT LOCK... holds those of ROOT's locks in turn, as another apt takes them: it takes the first and touches
# ROOT/held, and when ROOT/free1 is there takes the next and lets go of the first, and so on; it lets go of the last
# when the file of its number is there, or in the end, lest a failing run wait for good.
holder() {
    exec python3 - "$@" <<'EOF'
import fcntl, os, sys, time
root, locks = sys.argv[1], sys.argv[2:]
def hold(path):
    lock = open(root + path, "a")
    fcntl.lockf(lock, fcntl.LOCK_EX)
    return lock
def wait_for(name):
    for _ in range(200):
        if os.path.exists(root + "/" + name):
            return
        time.sleep(0.05)
held = hold(locks[0])
open(root + "/held", "w").close()
for number, path in enumerate(locks[1:], 1):
    wait_for("free%d" % number)
    taken = hold(path)
    held.close()
    held = taken
wait_for("free%d" % len(locks))
EOF
}

# turns NAME LOCK... runs install_quietly web with the real apt-get on a new system NAME, while a holder holds those
# of its locks in turn, each until the install says that it waits. For each wait it prints whether apt's update had
# made the package cache by then, and then what the install said.
turns() {
    local root lines=$scratch/$1.lines holder install number=0 lock said
    root=$(new_system "$1")
    shift
    printf 'Dir "%s/";\nDir::State::status "%s/var/lib/dpkg/status";\n' "$root" "$root" >"$root/apt.conf"
    holder "$root" "$@" &
    holder=$!
    until [[ -e $root/held ]] || ! kill -0 "$holder" 2>/dev/null; do sleep 0.05; done
    APT_CONFIG=$root/apt.conf bash -c 'source scripts/common.sh && system_root=$1 && install_quietly web' ./test.sh \
        "$root" >"$lines" 2>&1 &
    install=$!
    for lock; do
        said="Waiting for another apt or dpkg to end"
        [[ $lock != */lists/* ]] || said="Waiting for another apt to end"
        until grep -qxF "$said" "$lines" || ! kill -0 $install 2>/dev/null; do sleep 0.05; done
        if [[ -e $root/var/cache/apt/pkgcache.bin ]]; then echo updated; else echo "not updated"; fi
        touch "$root/free$((++number))"
    done
    wait $install
    wait "$holder"
    # The scratch system has no package lists, so apt finds no web in the end.
    grep -v '^E: Unable to locate package web$' "$lines"
}

# Two installs at once take turns through apt's own locks: the real apt-get, on a scratch system that it is pointed at.
turns_test() {
    command -v python3 >/dev/null || return
    local lists=/var/lib/apt/lists/lock dpkg=/var/lib/dpkg/lock-frontend
    local without="The install ended without web: run ./test.sh again, or see why with apt-get install web"
    expect "an install waits, saying so, for another apt's update and then for its install, and fails on neither" \
        test "$(turns lists-then-dpkg $lists $dpkg)" == "not updated
not updated
Waiting for another apt to end
Waiting for another apt or dpkg to end
$without"
    # An update rewrites the package cache, which the other apt's install may be reading.
    expect "an install does not update the package lists while another apt installs" \
        test "$(turns installing $dpkg)" == "not updated
Waiting for another apt or dpkg to end
$without"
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
