# bash completion for heaptree and searchtree, installed under each name.
# The options come from the program's own --help, as bash-completion's
# _longopt reads them, so that they never drift from the program.

_trees_options() {
    # "  -p, --pop[=N]   ..." gives -p, --pop and --pop=; "--find=V" gives
    # -f and --find=.
    "$1" --help 2>/dev/null | sed -n \
        -e 's/^  \(-[[:alnum:]]\), \(--[[:alnum:]-]*\)\[=[[:alnum:]]*\].*/\1 \2 \2=/p' \
        -e 's/^  \(-[[:alnum:]]\), \(--[[:alnum:]-]*\)=[[:alnum:]]*.*/\1 \2=/p' \
        -e 's/^  \(-[[:alnum:]]\), \(--[[:alnum:]-]*\) .*/\1 \2/p'
}

_trees() {
    local current=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    # The programs take options only; a value after '=' is the user's.
    [[ $current == -* && $current != *=* ]] || return 0
    local IFS=$' \t\n'
    COMPREPLY=($(compgen -W "$(_trees_options "$1")" -- "$current"))
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}

complete -F _trees heaptree searchtree
