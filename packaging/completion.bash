# bash completion for heaptree and searchtree, installed under each name.
# The options come from the program's own --help, as bash-completion's
# _longopt reads them, and their fixed values from the program's word on a
# value it lacks, so that neither can drift from the program.

_trees_options() {
    # "  -p, --pop[=N]   ..." gives -p, --pop and --pop=; "--find=V" gives
    # -f and --find=.
    "$1" --help 2>/dev/null | sed -n \
        -e 's/^  \(-[[:alnum:]]\), \(--[[:alnum:]-]*\)\[=[[:alnum:]]*\].*/\1 \2 \2=/p' \
        -e 's/^  \(-[[:alnum:]]\), \(--[[:alnum:]-]*\)=[[:alnum:]]*.*/\1 \2=/p' \
        -e 's/^  \(-[[:alnum:]]\), \(--[[:alnum:]-]*\) .*/\1 \2/p'
}

# The values an option takes, as the program lists them when given none:
# "heaptree: invalid value '' for --order: in, pre, post or level".
_trees_values() {
    "$1" "$2=" </dev/null 2>&1 >/dev/null |
        sed -n -e "s/^[^:]*: invalid value '' for $2: //p" | sed -e 's/,/ /g' -e 's/ or / /'
}

_trees() {
    local current=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    local IFS=$' \t\n'
    # The programs take options only; after '=', the option's own values.
    if [[ $current == --*=* ]]; then
        COMPREPLY=($(compgen -W "$(_trees_values "$1" "${current%%=*}")" -- "${current#*=}"))
        return 0
    fi
    [[ $current == -* ]] || return 0
    COMPREPLY=($(compgen -W "$(_trees_options "$1")" -- "$current"))
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}

complete -F _trees heaptree searchtree
