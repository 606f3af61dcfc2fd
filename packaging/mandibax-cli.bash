# bash completion for mandibax-cli: options, commands, the options of each
# command, and file names. Battle programs and scenarios named without a "/"
# are looked up in the game folder (--folder, or $XDG_DATA_HOME/mandibax), so
# those names are offered from there; a name with a "/" completes as a path.
# The file tools (encipher, decipher, map-checksum, chart) take paths as given.

# Names of files in the game folder that start with $1 and end with one of
# the extensions that follow (any case).
_mandibax_cli_folder_names() {
    local prefix=$1 folder=$2 name ext lowered
    shift 2
    [[ -d $folder ]] || return
    for name in "$folder"/*; do
        [[ -f $name ]] || continue
        name=${name##*/}
        [[ ${name,,} == "${prefix,,}"* ]] || continue
        lowered=${name,,}
        for ext in "$@"; do
            if [[ $lowered == *"$ext" ]]; then
                printf '%s\n' "$name"
                break
            fi
        done
    done
}

_mandibax_cli() {
    local line=${COMP_LINE:0:COMP_POINT}
    local -a words
    read -ra words <<<"$line"
    [[ $line == *[[:space:]] ]] && words+=("")
    local cur=${words[-1]}
    local prev=${words[-2]:-}
    local folder=${XDG_DATA_HOME:-$HOME/.local/share}/mandibax
    local command="" i w
    local -a replies=()

    # The command is the first word that is neither an option nor an option's value.
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        w=${words[i]}
        case $w in
            --folder) folder=${words[i + 1]/#\~/$HOME}; ((i++)) ;;
            --seed | --debug-watch | --click-limit) ((i++)) ;;
            -*) ;;
            *) command=$w; break ;;
        esac
    done

    case $prev in
        --folder)
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            compopt -o filenames 2>/dev/null
            return ;;
        --debug-watch)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            compopt -o filenames 2>/dev/null
            return ;;
        --seed | --password | --click-limit)
            return ;;
    esac

    local -a options=() extensions=()
    local paths=""
    case $command in
        "")
            if [[ $cur == -* ]]; then
                options=(--folder --seed --debug-watch --stats --click-limit --json --help)
            else
                options=(battle tournament encipher decipher map-checksum chart settings /S: /?)
            fi ;;
        battle) extensions=(.ai) ;;
        tournament) options=(--randomize --jobs); extensions=(.ai) ;;
        decipher) options=(--password --password-stdin); paths=any ;;
        encipher) paths=any ;;
        map-checksum) options=(--write); paths=any ;;
        chart) paths=any ;;
        settings) options=(--restore-defaults) ;;
        /*) options=(/S: /B: /M: /?) ;;
    esac

    if [[ ${cur,,} == /[sbm]:* ]]; then
        # A switch and its file name are one word: complete the name after it.
        case ${cur:1:1} in
            [sS]) extensions=(.scn) ;;
            [bB]) extensions=(.txt) ;;
            [mM]) extensions=(.rec) ;;
        esac
        local name=${cur:3}
        if [[ $name != */* ]]; then
            mapfile -t replies < <(_mandibax_cli_folder_names "$name" "$folder" "${extensions[@]}")
            replies=("${replies[@]/#/${cur:0:3}}")
        fi
    else
        for w in "${options[@]}"; do
            [[ $w == "$cur"* ]] && replies+=("$w")
        done
        if [[ $cur != -* && ( $paths == any || ${#extensions[@]} -gt 0 ) ]]; then
            if [[ $paths == any || $cur == */* ]]; then
                mapfile -t -O ${#replies[@]} replies < <(compgen -f -- "$cur")
                compopt -o filenames 2>/dev/null
            else
                mapfile -t -O ${#replies[@]} replies < <(_mandibax_cli_folder_names "$cur" "$folder" "${extensions[@]}")
            fi
        fi
    fi

    # bash splits words at ":", so the part up to the last ":" is already typed.
    if [[ $cur == *:* && $COMP_WORDBREAKS == *:* ]]; then
        local typed=${cur%"${cur##*:}"}
        replies=("${replies[@]#"$typed"}")
    fi
    COMPREPLY=("${replies[@]}")
    # A switch waits for its file name right after the colon.
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]] && compopt -o nospace 2>/dev/null
    return 0
}

complete -F _mandibax_cli mandibax-cli
