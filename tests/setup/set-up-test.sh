#!/usr/bin/env bash
# Tries the set-up of scripts/common.sh on scratch systems, with stand-ins for apt-get and dpkg: what it notes and
# undoes of the services, its policy-rc.d, its wait for dpkg, how it completes an install that an earlier one left
# unfinished, and how an install ends when it is stopped or brings too little.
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

# new_system NAME makes a system in which old.service is enabled and its init script starts in runlevel 2, and so is
# the admin's mount unit of a folder with a dash, whose name holds a backslash; web.service is a unit of the package
# web, which was unpacked but never configured, and upgraded.service one of a package whose upgrade was stopped.
new_system() {
    local root=$scratch/$1 mount='srv-web\x2ddata.mount'
    mkdir -p "$root"/etc/systemd/system/{multi-user,local-fs}.target.wants \
        "$root"/{lib,usr/lib,usr/local/lib}/systemd/system \
        "$root"/etc/{init.d,rc2.d,rc3.d} "$root"/usr/sbin "$root"/var/lib/dpkg/{info,updates}
    touch "$root"/lib/systemd/system/{old,web}.service "$root"/usr/lib/systemd/system/merged.service \
        "$root"/usr/local/lib/systemd/system/local.service "$root"/etc/systemd/system/admin.service \
        "$root"/etc/init.d/{old,web} "$root"/lib/systemd/system/upgraded.service "$root"/var/lib/dpkg/lock
    ln -s /lib/systemd/system/old.service "$root"/etc/systemd/system/multi-user.target.wants/old.service
    ln -s /lib/systemd/system/old.service "$root"/etc/systemd/system/old-alias.service
    ln -s ../init.d/old "$root"/etc/rc2.d/S01old
    touch "$root/etc/systemd/system/$mount"
    ln -s "/etc/systemd/system/$mount" "$root/etc/systemd/system/local-fs.target.wants/$mount"
    package web 'install ok unpacked' >"$root"/var/lib/dpkg/status
    package upgraded 'install ok unpacked' 'Config-Version: 0.9' >>"$root"/var/lib/dpkg/status
    printf '/lib/systemd/system/web.service\n/etc/init.d/web\n' >"$root"/var/lib/dpkg/info/web.list
    echo /usr/lib/systemd/system/upgraded.service >"$root"/var/lib/dpkg/info/upgraded.list
    echo "$root"
}

# package NAME STATUS [FIELD] prints a package's entry of dpkg's status file.
package() {
    printf 'Package: %s\nStatus: %s\nMaintainer: nobody\nArchitecture: all\nVersion: 1.0\n%sDescription: %s\n\n' \
        "$1" "$2" "${3:+$3$'\n'}" "$1"
}

# like_an_install ROOT enables and starts at boot what an install of web would.
like_an_install() {
    mkdir -p "$1"/etc/systemd/system/sockets.target.wants
    ln -s /lib/systemd/system/web.service "$1"/etc/systemd/system/multi-user.target.wants/web.service
    ln -s /lib/systemd/system/web.service "$1"/etc/systemd/system/sockets.target.wants/web.socket
    ln -s /lib/systemd/system/web.service "$1"/etc/systemd/system/httpd.service
    ln -s /dev/null "$1"/etc/systemd/system/web-legacy.service
    ln -s ../init.d/web "$1"/etc/rc2.d/S01web
    ln -s ../init.d/web "$1"/etc/rc3.d/S02web
}

links_of() {
    (cd "$1" && find etc -type l | sort | tr '\n' ' ')
}

undo_test() {
    system_root=$(new_system undo)
    local before
    before=$(service_state)
    like_an_install "$system_root"
    undo_services "$before"
    expect "the undo leaves what was there and the mask, and turns the new start links into stop links" \
        test "$(links_of "$system_root")" == "etc/rc2.d/K01web etc/rc2.d/S01old etc/rc3.d/K02web \
etc/systemd/system/local-fs.target.wants/srv-web\\x2ddata.mount etc/systemd/system/multi-user.target.wants/old.service \
etc/systemd/system/old-alias.service etc/systemd/system/web-legacy.service "
}

policy_test() {
    system_root=$(new_system policy)
    local policy=$system_root/usr/sbin/policy-rc.d unit allowed=0 refused=101 with_systemd=101 lines
    take_policy
    expect "the policy names this install" test "$(policy_owner)" == $$
    [[ ! -d /run/systemd/system ]] || with_systemd=0
    for unit in old.service old-alias.service merged.service local.service admin.service upgraded.service \
        'srv-web\x2ddata.mount' "--quiet old"; do
        expect "the policy lets $unit start" test "$("$policy" $unit start >/dev/null; echo $?)" == $allowed
    done
    for unit in web.service web "--quiet web" new.service; do
        expect "the policy refuses to start $unit" test "$("$policy" $unit start >/dev/null; echo $?)" == $refused
    done
    expect "the policy takes a unit of an init script by the script's name with systemd alone" \
        test "$("$policy" admin start >/dev/null; echo $?)" == $with_systemd

    echo '#!/bin/sh' >"$policy"
    lines=$(take_policy 2>&1)
    expect "the machine's own policy stays, without a word" test "$(cat "$policy")$lines" == '#!/bin/sh'
    (exec -a install_quietly sleep 60) &
    local other=$!
    write_policy | sed "s/ $$,/ $other,/" >"$policy"
    lines=$(take_policy 2>&1)
    expect "the policy of an install that runs stays, without a word" test "$(policy_owner)$lines" == $other
    kill $other
    wait $other 2>/dev/null
    lines=$(take_policy 2>&1)
    expect "the policy of an install that has ended goes, in one line" \
        test "$lines" == "Removing $policy, which an install that was stopped left, as process $other"
    expect "and this install's comes in its place" test "$(policy_owner)" == $$

    # After a power cut, an install may come to have the process number that the one which left the policy had: that
    # policy is stale too, and one with the units that there are now takes its place.
    lines=$(bash -c 'source scripts/common.sh && system_root=$1 && write_policy >"$2" && touch "$1/etc/init.d/later" &&
        take_policy && "$2" later start' install_quietly "$system_root" "$policy" 2>&1)
    expect "the policy of an install that had this process number goes, in one line, for one that lets later start" \
        test $? == 0 -a "${lines% as process *}" == "Removing $policy, which an install that was stopped left,"
}

# hold_lock ROOT COMMAND holds dpkg's lock of the system ROOT while the command runs, with the lock's path in $0, as
# another apt or dpkg would, and touches lock.freed beside the lock when it lets go.
hold_lock() {
    local lock=$1/var/lib/dpkg/lock
    flock "$lock" bash -c "touch \"\$0.held\"; $2; touch \"\$0.freed\"" "$lock" &
    while [[ ! -e $lock.held ]]; do sleep 0.05; done
}

wait_test() {
    system_root=$(new_system wait)
    hold_lock "$system_root" "sleep 0.5"
    wait_for_dpkg 2>/dev/null
    expect "the wait lasts while dpkg's lock is held" test -e "$system_root/var/lib/dpkg/lock.freed"
    wait

    # Stopped while it waits for another apt or dpkg, an install has begun nothing, and ends without waiting further.
    local root=$scratch/stopped-waiting lines=$scratch/stopped-waiting.lines install status=0
    new_system stopped-waiting >/dev/null
    # The holder lets go when told, or in the end, lest a failing run wait for good.
    hold_lock "$root" 'for ((i = 0; i < 200; ++i)); do [[ -e $0.let-go ]] && break; sleep 0.05; done'
    : >"$lines"
    mkdir -p "$scratch/bin"
    printf '#!/bin/sh\n' >"$scratch/bin/apt-get"
    chmod +x "$scratch/bin/apt-get"
    PATH=$scratch/bin:$PATH bash -c 'source scripts/common.sh && system_root=$1 && install_quietly web' ./test.sh \
        "$root" 2>"$lines" &
    install=$!
    until grep -q "Waiting for apt or dpkg" "$lines" || ! kill -0 $install 2>/dev/null; do sleep 0.05; done
    kill -TERM $install
    wait $install || status=$?
    expect "an install stopped while it waits ends so at once" \
        test $status == 143 -a ! -e "$root/var/lib/dpkg/lock.freed"
    touch "$root/var/lib/dpkg/lock.let-go"
    wait
}

# install NAME ACTION [DPKG] runs install_quietly web on a new system NAME whose packages are all installed, with an
# apt-get that runs ACTION, with the system's folder in $root, to install. With DPKG, an earlier install left web
# unpacked, and a dpkg that runs DPKG completes it. It prints the status and what the install said.
install() {
    local root=$scratch/$1 status=0 lines
    new_system "$1" >/dev/null
    package old 'install ok installed' >"$root/var/lib/dpkg/status"
    [[ -z ${3:-} ]] || package web 'install ok unpacked' >>"$root/var/lib/dpkg/status"
    package web 'install ok installed' >"$root/web.entry"
    mkdir -p "$scratch/bin"
    rm -f "$scratch/bin/dpkg"
    printf '#!/bin/bash\nroot=%q\n[[ $1 == update ]] || { %s; }\n' "$root" "$2" >"$scratch/bin/apt-get"
    [[ -z ${3:-} ]] || printf '#!/bin/bash\nroot=%q\n%s\n' "$root" "$3" >"$scratch/bin/dpkg"
    chmod +x "$scratch/bin/"*
    lines=$(PATH=$scratch/bin:$PATH "${confine[@]}" bash -c \
        'source scripts/common.sh && system_root=$1 && install_quietly web' ./test.sh "$root" 2>&1) || status=$?
    echo "$status $lines"
}

install_test() {
    local enable='mkdir "$root/etc/systemd/system/a.wants" && ln -s /dev/null "$root/etc/systemd/system/a.wants/web"'
    local bring="$enable && cat \"\$root/web.entry\" >>\"\$root/var/lib/dpkg/status\""
    local links='etc/rc2.d/S01old etc/systemd/system/local-fs.target.wants/srv-web\x2ddata.mount'
    links+=" etc/systemd/system/multi-user.target.wants/old.service"
    links+=" etc/systemd/system/old-alias.service "
    expect "an install that brings the package ends well" test "$(install brought "$bring")" == "0 "
    expect "and leaves what it enabled disabled" test "$(links_of "$scratch/brought")" == "$links"
    expect "and lifts its policy" test ! -e "$scratch/brought/usr/sbin/policy-rc.d"
    expect "an install that ends without the package fails, in one line that says what to do" \
        test "$(install short "$enable")" == \
        "1 The install ended without web: run ./test.sh again, or see why with apt-get install web"
    expect "and leaves nothing enabled" test "$(links_of "$scratch/short")" == "$links"
    # What dpkg completes of an earlier install, it does under the policy, which refuses to start the unpacked web.
    local complete="$enable && \"\$root/usr/sbin/policy-rc.d\" web start; echo \$? >\"\$root/web-start\""
    complete+=" && sed -i 's/ok unpacked/ok installed/' \"\$root/var/lib/dpkg/status\""
    expect "an install that an earlier one left unfinished is completed first, in one line" \
        test "$(install unfinished : "$complete")" == \
        "0 An earlier install was left unfinished: completing it with dpkg --configure -a"
    expect "under the policy, which refuses web its start" test "$(cat "$scratch/unfinished/web-start")" == 101
    expect "and what that enabled is disabled" test "$(links_of "$scratch/unfinished")" == "$links"
    # A chroot without /proc has no /dev/fd either.
    if unshare --mount true 2>/dev/null; then
        confine=(unshare --mount sh -c 'mount -t tmpfs none /proc && exec "$@"' without-proc)
        expect "without /proc, an install that brings the package ends well" test "$(install no-proc "$bring")" == "0 "
        confine=()
        expect "and leaves what it enabled disabled" test "$(links_of "$scratch/no-proc")" == "$links"
    else
        expect "the set-up needs no /dev/fd, which a system without /proc lacks" \
            test "$(grep -c '<(' scripts/common.sh)" == 0
    fi
    local signal
    for signal in INT:130 TERM:143 HUP:129; do
        expect "an install stopped by ${signal%:*} ends so, and goes no further" \
            test "$(install "${signal%:*}" "$enable; kill -${signal%:*} \$PPID")" == "${signal#*:} "
        expect "and leaves nothing enabled, and no policy" test "$(links_of "$scratch/${signal%:*}")" == "$links" -a \
            ! -e "$scratch/${signal%:*}/usr/sbin/policy-rc.d"
    done
}

undo_test
policy_test
wait_test
install_test
((failures == 0))
