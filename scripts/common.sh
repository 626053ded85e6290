# Shared by run.sh, test.sh and .ci/run. Source it from the project's root.

# How long, in seconds, an install waits for another apt or dpkg to end before it gives up.
apt_lock_timeout=900

# install_packages GROUP... installs those of the groups of scripts/packages.txt that are missing, as root. Stopped by
# INT, TERM or HUP, the install ends, says so in one line, and the run ends by that signal.
install_packages() {
    local missing=() package as_root=()
    for package in $(packages "$@"); do
        is_installed "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || { ((EUID == 0)) && [[ -n $(old_policy) ]]; } || return 0
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "$0 needs root to install the ${#missing[@]} packages of scripts/packages.txt that are missing:" \
                "run it as root, or install sudo." >&2
            return 1
        fi
        as_root=(sudo)
    fi
    ((${#missing[@]} == 0)) || echo "Installing: ${missing[*]}" >&2
    local stop_line="The install was stopped: run $0 again to finish it"
    run_stoppably "${as_root[@]}" bash -c 'source scripts/common.sh && system_root=$1 && shift && install_quietly "$@"' \
        "$0" "$system_root" "${missing[@]}"
}

# packages GROUP... lists the packages of those groups of scripts/packages.txt.
packages() {
    sed 's/#.*//' scripts/packages.txt | awk -v groups=" $* " '
        /^\[.*\]$/ { chosen = index(groups, " " substr($0, 2, length($0) - 2) " ") > 0; next }
        chosen && NF { print $1 }'
}

# run_stoppably COMMAND... runs the command and returns its status. It waits for the command in the background, so
# that a stop reaches this shell's trap at once: bash holds a trap back until a command in the foreground ends, and apt
# catches INT and exits as if it had failed. Stopped by INT, TERM or HUP, it ends the command with TERM (a command in
# the background may ignore INT), waits for it, says $stop_line if that is set, and ends the shell by the signal.
run_stoppably() {
    local signal status=0 traps
    traps=$(trap -p INT TERM HUP)
    stopped_command=
    for signal in INT TERM HUP; do trap "stop_command $signal" "$signal"; done
    "$@" &
    stopped_command=$!
    wait "$stopped_command" || status=$?
    # The traps go back as they were. A signal that the shell was started with ignored stays so: trap - would let it
    # end the shell.
    for signal in INT TERM HUP; do
        [[ $traps == *" SIG$signal"* ]] || trap - "$signal"
    done
    eval "$traps"
    return $status
}

# The command may have ended by the signal already, and the caller may run under set -e: neither may keep the shell
# from saying so and ending by the signal.
stop_command() {
    trap '' INT TERM HUP
    if [[ -n $stopped_command ]]; then
        kill -TERM "$stopped_command" 2>/dev/null || true
        wait "$stopped_command" || true
    fi
    [[ -z ${stop_line:-} ]] || echo "$stop_line" >&2
    trap - "$1"
    kill -s "$1" $$
    exit $((128 + $(kill -l "$1")))
}

# exit_on_signals has INT, TERM and HUP end the shell with 128 and their number, through its EXIT trap.
exit_on_signals() {
    local signal
    for signal in INT TERM HUP; do trap "exit $((128 + $(kill -l "$signal")))" "$signal"; done
}

# The functions below act on the system in $system_root, or on / when it is empty; the set-up's test points them at a
# scratch folder.
system_root=

# is_installed PACKAGE says whether dpkg has the package installed and configured.
is_installed() {
    [[ $(dpkg-query --admindir="$system_root/var/lib/dpkg" -W -f '${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

installed_packages() {
    dpkg-query --admindir="$system_root/var/lib/dpkg" -W -f '${db:Status-Status} ${binary:Package}\n' |
        awk '$1 == "installed" { print $2 }'
}

# install_quietly PACKAGE... installs the packages as root, and names the services that the install brought.
install_quietly() {
    local status=0 package left=() before
    remove_old_policy
    (($# > 0)) || return 0
    before=$(installed_packages)
    update_lists && install_completing "$@" || status=$?
    for package; do
        is_installed "$package" || left+=("$package")
    done
    if ((${#left[@]} > 0)); then
        echo "The install ended without ${left[*]}: run $0 again, or see why with apt-get install ${left[*]}" >&2
        ((status != 0)) || status=1
    fi
    name_services "$before"
    return $status
}

# apt_get ARGUMENT... runs apt-get quietly and without questions; an install waits its turn for dpkg's lock.
apt_get() {
    DEBIAN_FRONTEND=noninteractive run_stoppably apt-get -qq -o DPkg::Lock::Timeout="$apt_lock_timeout" "$@"
}

# apt_install PACKAGE... installs the packages, and says so where it waits for another apt or dpkg to end.
apt_install() {
    ! locked "$system_root/var/lib/dpkg/lock-frontend" || echo "Waiting for another apt or dpkg to end" >&2
    apt_get install -y --no-install-recommends "$@"
}

# update_lists fetches the package lists. Unlike an install, apt-get update fails at once while another apt holds the
# lists' lock, so this waits for that one to end, and then takes its lists as they are. Nor does it update while another
# apt or dpkg installs: an update rewrites the package cache that such an install may be reading, which then fails.
update_lists() {
    local lists=$system_root/var/lib/apt/lists/lock dpkg=$system_root/var/lib/dpkg/lock-frontend waited=0 said=''
    local updated=''
    while true; do
        if locked "$lists"; then
            [[ $said == *lists* ]] || echo "Waiting for another apt to end" >&2
            said+=lists updated=1
        elif locked "$dpkg"; then
            [[ $said == *dpkg* ]] || echo "Waiting for another apt or dpkg to end" >&2
            said+=dpkg
        elif [[ -n $updated ]]; then
            return 0
        else
            apt_get update && return 0
            locked "$lists" || return 1
        fi
        ((waited++ < apt_lock_timeout)) || return 1
        sleep 1
    done
}

# locked FILE says whether a process holds a lock on the file. Without /proc, which lslocks reads, none seems to.
locked() {
    lslocks --raw --noheadings --output PATH 2>/dev/null | grep -qxF "$1"
}

# install_completing PACKAGE... installs the packages. apt refuses to while dpkg's journal holds an install that was
# stopped, and may fail on a package that one left half done: then dpkg --configure -a completes what there is, and
# the install is tried again.
install_completing() {
    apt_install "$@" && return 0
    unfinished || return 1
    echo "An earlier install was left unfinished: completing it with dpkg --configure -a" >&2
    DEBIAN_FRONTEND=noninteractive run_stoppably dpkg --admindir="$system_root/var/lib/dpkg" --configure -a &&
        apt_install "$@"
}

# unfinished says whether dpkg left a package unpacked, half configured or waiting for its triggers, or left its
# journal.
unfinished() {
    local database=$system_root/var/lib/dpkg
    dpkg-query --admindir="$database" -W -f '${db:Status-Status}\n' |
        grep -qvE '^(installed|config-files|not-installed)$' || [[ -n $(ls -A "$database/updates" 2>/dev/null) ]]
}

# name_services BEFORE says, in a line for each, which of the packages installed now and not in the list BEFORE ship a
# service, and how to stop and disable it: a unit of systemd, or an init script. A unit that links to /dev/null is
# masked, as systemd's package masks some init scripts by name; and an init script that only starts at boot sets the
# machine up rather than serving (x11-common's makes /tmp/.X11-unix, procps's sets the kernel's parameters).
name_services() {
    local package files names scripts line name
    # A line that only the list of the packages installed now holds comes once.
    { echo "$1" && echo "$1" && installed_packages; } | sort | uniq -u | while read -r package; do
        files=$(dpkg-query --admindir="$system_root/var/lib/dpkg" -L "$package" 2>/dev/null |
            grep -E '^((/usr)?/lib/systemd/system/[^/@]+\.(service|socket|timer|path)|/etc/init\.d/[^/]+)$')
        names=$(grep /systemd/ <<<"$files" | unmasked | sed 's|.*/||; s|\.service$||')
        scripts=$(grep -F /init.d/ <<<"$files" | daemons)
        names=$(printf '%s\n' $names $scripts | grep . | sort -u | tr '\n' ' ')
        [[ -n $names ]] || continue
        line="$package brought the service ${names% }, which may be running: systemctl disable --now ${names% }"
        line+=" stops and disables it"
        for name in $scripts; do line+="; without systemd, service $name stop && update-rc.d $name disable"; done
        echo "$line" >&2
    done
}

# unmasked prints those of the unit files on its input that do not link to /dev/null.
unmasked() {
    local unit
    while read -r unit; do
        [[ $(readlink "$system_root$unit") == /dev/null ]] || echo "$unit"
    done
}

# daemons prints the names of those of the init scripts on its input that start in a runlevel other than the boot's,
# and that no unit of their name masks, whichever package ships that unit.
daemons() {
    local script name
    while read -r script; do
        name=${script##*/}
        ! grep -qsE '^# Default-Start:[[:space:]]*S[[:space:]]*$' "$system_root$script" || continue
        [[ $(readlink "$system_root/lib/systemd/system/$name.service") != /dev/null &&
            $(readlink "$system_root/usr/lib/systemd/system/$name.service") != /dev/null ]] || continue
        echo "$name"
    done
}

# An earlier set-up put a policy-rc.d of its own in place for its install, marked so, which a stop could leave behind.
old_policy() {
    local policy=$system_root/usr/sbin/policy-rc.d
    ! grep -qs "^# Vintora's set-up put this here for its install" "$policy" || echo "$policy"
}

remove_old_policy() {
    local policy
    policy=$(old_policy)
    [[ -n $policy ]] || return 0
    echo "Removing $policy, which an earlier set-up left, and which refuses to start any service" >&2
    rm -f "$policy"
}

# unpack_nginx FOLDER puts the nginx package's own program in FOLDER/usr/sbin/nginx for the tests that serve content
# with it: fetched and unpacked, not installed, so that it brings no service. Its libraries are among the sample's
# packages. Where the package lists lack it, as after an install that removed them, they are fetched first.
unpack_nginx() {
    local folder=$1 download status=0 as_root=()
    [[ ! -x $folder/usr/sbin/nginx ]] || return 0
    mkdir -p "$(dirname "$folder")"
    download=$(mktemp -d "$folder.XXXXXX")
    # Run as root, apt fetches as its own user, which must be able to write the folder.
    ((EUID != 0)) || ! id _apt >/dev/null 2>&1 || chown _apt "$download"
    ((EUID == 0)) || as_root=(sudo)
    if ! download_nginx "$download" 2>/dev/null; then
        run_stoppably "${as_root[@]}" bash -c 'source scripts/common.sh && system_root=$1 && update_lists' "$0" \
            "$system_root" && download_nginx "$download" || status=$?
    fi
    if ((status == 0)); then
        dpkg-deb -x "$download"/nginx_*.deb "$download/root" &&
            # Another run may have unpacked it meanwhile.
            { mv -T "$download/root" "$folder" 2>/dev/null || [[ -x $folder/usr/sbin/nginx ]]; } || status=$?
    else
        echo "Could not fetch the nginx package, which the tests serve content with: see why with" \
            "apt-get download nginx" >&2
    fi
    rm -rf "$download"
    return $status
}

download_nginx() {
    local status=0
    cd "$1"
    run_stoppably apt-get download -qq nginx || status=$?
    cd - >/dev/null
    return $status
}

# build PRESET [TARGET...] builds into build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    ln -sf "build/$preset/compile_commands.json" compile_commands.json
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
