# Shared by run.sh, test.sh and .ci/run. Source it from the project's root.

# install_packages GROUP... installs those of the groups of scripts/packages.txt that are missing.
install_packages() {
    local missing=() package as_root=()
    for package in $(packages "$@"); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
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
    "${as_root[@]}" bash -c 'source scripts/common.sh && install_quietly "$@"' install_quietly "${missing[@]}"
}

# packages GROUP... lists the packages of those groups of scripts/packages.txt.
packages() {
    sed 's/#.*//' scripts/packages.txt | awk -v groups=" $* " '
        /^\[.*\]$/ { chosen = index(groups, " " substr($0, 2, length($0) - 2) " ") > 0; next }
        chosen && NF { print $1 }'
}

# install_quietly PACKAGE... installs as root, and leaves no service of the packages that it brought running or
# enabled: a machine that had them keeps them as they were.
install_quietly() {
    local before status=0
    before=$(installed_packages)
    # While it is there, policy-rc.d refuses to start a service that the install brings, for invoke-rc.d and
    # deb-systemd-invoke alike; those that were there before restart as they would. A policy that the machine has
    # already stays in charge.
    if [[ ! -e /usr/sbin/policy-rc.d ]]; then
        trap 'rm -f /usr/sbin/policy-rc.d' EXIT
        printf '#!/bin/sh\ncase " %s " in *" $1 "*) exit 0 ;; esac\nexit 101\n' \
            "$(find /etc/init.d /lib/systemd/system -mindepth 1 -maxdepth 1 -printf '%f ' 2>/dev/null)" \
            >/usr/sbin/policy-rc.d
        chmod +x /usr/sbin/policy-rc.d
    fi
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" ||
        status=$?
    disable_services $(comm -13 <(echo "$before") <(installed_packages))
    return $status
}

installed_packages() {
    dpkg-query -W -f '${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}

# disable_services PACKAGE... disables the services of the packages, their systemd units and the init scripts that
# start in the multi-user runlevels (those of the boot, in rcS.d, set the machine up), and stops them on a running
# systemd.
disable_services() {
    (($# > 0)) || return 0
    local files script unit
    files=$(dpkg-query -L "$@")
    for script in $(sed -n 's|^/etc/init\.d/||p' <<<"$files"); do
        ! compgen -G "/etc/rc[2-5].d/S[0-9][0-9]$script" >/dev/null || update-rc.d "$script" disable >/dev/null
    done
    command -v systemctl >/dev/null || return 0
    local units='^(/usr)?/lib/systemd/system/[^/@]+\.(service|socket|timer|path)$'
    for unit in $(grep -E "$units" <<<"$files" | xargs -rn1 basename); do
        [[ $(systemctl is-enabled "$unit" 2>/dev/null) != enabled ]] || systemctl disable --quiet "$unit"
        [[ ! -d /run/systemd/system ]] || ! systemctl is-active --quiet "$unit" || systemctl stop "$unit"
    done
}

# build PRESET [TARGET...] builds into build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    ln -sf "build/$preset/compile_commands.json" compile_commands.json
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
