# Shared by run.sh, test.sh and .ci/run. Source it from the project's root.

# install_packages GROUP... installs those of the groups of scripts/packages.txt that are missing. Stopped, the install
# cleans up first, and the run then ends with the stop.
install_packages() {
    local missing=() package as_root=() status=0 stop='' signal
    for package in $(packages "$@"); do
        is_installed "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "$0 needs root to install the ${#missing[@]} packages of scripts/packages.txt that are missing:" \
                "run it as root, or install sudo." >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}" >&2
    for signal in INT TERM HUP; do trap "stop=$signal" "$signal"; done
    "${as_root[@]}" bash -c 'source scripts/common.sh && install_quietly "$@"' "$0" "${missing[@]}" || status=$?
    trap - INT TERM HUP
    [[ -z $stop ]] || kill -s "$stop" $$
    return $status
}

# packages GROUP... lists the packages of those groups of scripts/packages.txt.
packages() {
    sed 's/#.*//' scripts/packages.txt | awk -v groups=" $* " '
        /^\[.*\]$/ { chosen = index(groups, " " substr($0, 2, length($0) - 2) " ") > 0; next }
        chosen && NF { print $1 }'
}

# The functions below act on the system in $system_root, or on / when it is empty; the set-up's test points them at a
# scratch folder.
system_root=

# is_installed PACKAGE says whether dpkg has the package installed and configured.
is_installed() {
    [[ $(dpkg-query --admindir="$system_root/var/lib/dpkg" -W -f '${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

# exit_on_signals has INT, TERM and HUP end the shell with 128 and their number, through its EXIT trap.
exit_on_signals() {
    local signal
    for signal in INT TERM HUP; do trap "exit $((128 + $(kill -l "$signal")))" "$signal"; done
}

# install_quietly PACKAGE... installs as root, and leaves no service enabled or running that was not before: it notes
# what starts services, and when the install ends, in any way but a kill, it undoes what changed. Meanwhile a policy of
# its own refuses to start a service that the install brings. An install that dpkg was stopped in is completed first.
install_quietly() {
    local status=0 package left=()
    services_before=
    trap finish_install EXIT
    exit_on_signals
    wait_for_dpkg
    services_before=$(service_state)
    take_policy
    complete_dpkg || status=$?
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" ||
        status=$?
    for package; do
        is_installed "$package" || left+=("$package")
    done
    if ((${#left[@]} > 0)); then
        echo "The install ended without ${left[*]}: run $0 again, or see why with apt-get install ${left[*]}" >&2
        ((status != 0)) || status=1
    fi
    return $status
}

# finish_install waits for dpkg to end, undoes what the install enabled or started, and lifts its policy. Stopped
# before it noted the services, while another apt or dpkg ran, the install has begun nothing and ends at once.
finish_install() {
    trap '' INT TERM HUP
    [[ -n $services_before ]] || return 0
    wait_for_dpkg
    undo_services "$services_before"
    [[ $(policy_owner) != "$$" ]] || rm -f "$system_root/usr/sbin/policy-rc.d"
}

# wait_for_dpkg waits while a process holds the lock of apt or of dpkg: an apt that is stopped may leave dpkg running.
wait_for_dpkg() {
    local lock inodes=" " said=''
    for lock in "$system_root"/var/lib/dpkg/{lock-frontend,lock}; do
        [[ ! -e $lock ]] || inodes+="$(stat -c %i "$lock") "
    done
    [[ $inodes != " " && -r /proc/locks ]] || return 0
    # A line of /proc/locks names the locked file as MAJOR:MINOR:INODE.
    while awk -v inodes="$inodes" '{ for (i = 1; i <= NF; ++i) if (split($i, part, ":") == 3 &&
        index(inodes, " " part[3] " ")) held = 1 } END { exit !held }' /proc/locks; do
        [[ -n $said ]] || echo "Waiting for apt or dpkg to end" >&2
        said=1
        sleep 0.2
    done
}

# complete_dpkg completes an install that dpkg was stopped in, without which apt goes no further: one that left a
# package unpacked, half configured or waiting for its triggers, which dpkg --audit lists, or left dpkg's journal.
complete_dpkg() {
    local database=$system_root/var/lib/dpkg
    dpkg-query --admindir="$database" -W -f '${db:Status-Status}\n' |
        grep -qvE '^(installed|config-files|not-installed)$' || [[ -n $(ls -A "$database/updates" 2>/dev/null) ]] ||
        return 0
    echo "An earlier install was left unfinished: completing it with dpkg --configure -a" >&2
    DEBIAN_FRONTEND=noninteractive dpkg --admindir="$database" --configure -a
}

# service_state lists what starts services: the links of /etc/systemd/system that enable units or alias them, the
# start links of the multi-user runlevels (those of the boot, in rcS.d, set the machine up) and, on a running systemd,
# the active services, sockets, timers and paths, bar the instances of templates, which logins and connections start.
service_state() {
    {
        echo noted
        find "$system_root/etc/systemd/system" -type l \( -path '*.wants/*' -o -path '*.requires/*' \) \
            -printf 'link %p\n' 2>/dev/null
        find "$system_root/etc/systemd/system" -maxdepth 1 -type l ! -lname /dev/null -printf 'link %p\n' 2>/dev/null
        find "$system_root"/etc/rc[2-5].d -maxdepth 1 -type l -name 'S*' -printf 'start %p\n' 2>/dev/null
        ! systemd_runs || systemctl list-units --state=active --no-legend --plain --type=service,socket,timer,path |
            awk '$1 !~ /@./ { print "active " $1 }'
    } | sort
}

systemd_runs() {
    [[ -z $system_root && -d /run/systemd/system ]]
}

# undo_services STATE stops what became active since service_state printed STATE, removes the links that came to
# enable or alias units, and turns each new start link into a stop link, as update-rc.d disable does.
undo_services() {
    local kind path changed
    changed=$(service_state | lines_not_in "$1")
    while read -r kind path; do
        [[ $kind != active ]] || systemctl stop "$path"
    done <<<"$changed"
    while read -r kind path; do
        case $kind in
        link) rm -f "$path" ;;
        start) mv -n "$path" "$(dirname "$path")/K$(basename "$path" | cut -c2-)" ;;
        esac
    done <<<"$changed"
    ! systemd_runs || ! grep -q '^link ' <<<"$changed" || systemctl daemon-reload
}

# lines_not_in LINES prints the lines of its input that are not among LINES, as they are: a unit's name may hold a
# backslash. Unlike comm over process substitutions, it needs no /dev/fd, which a chroot without /proc lacks.
lines_not_in() {
    lines=$1 awk 'BEGIN { n = split(ENVIRON["lines"], line, "\n"); for (i = 1; i <= n; ++i) seen[line[i]] = 1 }
        !($0 in seen)'
}

policy_marker="# Vintora's set-up put this here for its install, process"

# policy_owner prints the process of the install whose policy-rc.d is in place, if there is one.
policy_owner() {
    sed -n "s/^$policy_marker \([0-9]\+\),.*/\1/p" "$system_root/usr/sbin/policy-rc.d" 2>/dev/null
}

# take_policy puts a policy-rc.d of this install in place, unless the machine's own or that of another install that
# runs is there. The policy of an install that has ended, which a kill leaves, goes first, as does one that names this
# install's process, which had that number before a reboot.
take_policy() {
    local policy=$system_root/usr/sbin/policy-rc.d owner
    owner=$(policy_owner)
    if [[ -n $owner ]] && { [[ $owner == "$$" ]] || ! runs_install "$owner"; }; then
        echo "Removing $policy, which an install that was stopped left, as process $owner" >&2
        rm -f "$policy"
    fi
    [[ ! -e $policy ]] || return 0
    write_policy >"$policy.new" && chmod 755 "$policy.new" && mv "$policy.new" "$policy"
}

# runs_install PID says whether the process runs install_quietly; without /proc, whether it runs at all.
runs_install() {
    [[ -d /proc/self ]] || { kill -0 "$1" 2>/dev/null; return; }
    [[ $(tr '\0' ' ' 2>/dev/null </proc/"$1"/cmdline) == *install_quietly* ]]
}

# write_policy prints a policy-rc.d that refuses to start a service that the install brings, for invoke-rc.d and
# deb-systemd-invoke alike. Those that were there before, under any of their names, start and restart as they would.
write_policy() {
    local units
    units=$(known_units | tr '\n' ' ')
    cat <<EOF
#!/bin/sh
$policy_marker $$, and removes it when that ends.
units=" $units"
[ "\$1" != --quiet ] || shift
case \$units in *" \$1 "*) exit 0 ;; esac
# With systemd, invoke-rc.d asks for a service by the name of its init script.
[ ! -d /run/systemd/system ] || case \$units in *" \$1.service "*) exit 0 ;; esac
exit 101
EOF
}

# known_units lists the units and init scripts that there are, under all their names, bar those of packages that were
# never configured, which an install that was stopped leaves unpacked, and those that a removed package left.
known_units() {
    local folder absent folders=(/etc/systemd/system /run/systemd/system /usr/local/lib/systemd/system
        /lib/systemd/system /usr/lib/systemd/system /etc/init.d)
    # Under merged /usr, /lib/systemd and /usr/lib/systemd are one folder, of either name in the package lists.
    absent=$(files_of_absent_packages | sed 's|^/usr/lib/|/lib/|')
    for folder in "${folders[@]}"; do
        find "$system_root$folder" -mindepth 1 -maxdepth 1 \( -type f -o -type l \) -printf "$folder/%f\n" 2>/dev/null
    done | sed 's|^/usr/lib/|/lib/|' | lines_not_in "$absent" | sed 's|.*/||' | sort -u
}

files_of_absent_packages() {
    local database=$system_root/var/lib/dpkg
    dpkg-query --admindir="$database" -W -f '${db:Status-Status} ${binary:Package} ${Config-Version}\n' |
        awk '$1 == "config-files" || ($1 ~ /^(half-installed|unpacked|half-configured)$/ && NF == 2) { print $2 }' |
        xargs -r dpkg-query --admindir="$database" -L 2>/dev/null
}

# build PRESET [TARGET...] builds into build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    ln -sf "build/$preset/compile_commands.json" compile_commands.json
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
