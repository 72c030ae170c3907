# SPDX-License-Identifier: MIT
# bash completion for zelcalc-cli: its options, the unit labels after --*-unit, the series
# names after --series, the counts after --parts, the sheets after --sheet, file names after
# --batch, --stock, --bom and --output.

_zelcalc_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--series=E2" reaches us as the words "--series", "=" and "E2".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    local words=
    case $prev in
    --volts-unit) words='KV kV V mV µV uV' ;;
    --current-unit) words='A mA µA uA nA' ;;
    --resistance-unit)
        words='x10E0 x10E1 x10E2 x10E3(K) x10E4 x10E5 x10E6(M) ohm Ω kohm kΩ Mohm MΩ'
        ;;
    --power-unit) words='KW kW W mW µW uW' ;;
    --series)
        words='E3 E6 E12 E24 E48 E96 E192'
        cur=${cur^^}
        ;;
    --parts) words='1 2 3 4' ;;
    --sheet) words='L7157 5160 grid' ;;
    --stock | --bom | --output)
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
        return
        ;;
    --volts | --current | --resistance | --power | --nearest | --decode | --combine | \
        --divider | --range | --led | --eval | --tolerance | --vin-tolerance | --load | \
        --within | --top | --count | --label-size)
        COMPREPLY=()
        return
        ;;
    *)
        # VOUT, the second value of --divider; VF and CURRENT, those of --led
        local two= three=
        [[ $COMP_CWORD -ge 2 ]] && two=${COMP_WORDS[COMP_CWORD - 2]}
        [[ $COMP_CWORD -ge 3 ]] && three=${COMP_WORDS[COMP_CWORD - 3]}
        if [[ $two == --divider || $two == --led || $three == --led ]]; then
            COMPREPLY=()
            return
        fi
        if [[ $cur == -* ]]; then
            words='--volts --volts-unit --current --current-unit --resistance
                   --resistance-unit --power --power-unit --nearest --decode --series
                   --combine --divider --led --eval --parts --every --range --stock
                   --tolerance --vin-tolerance --load --within --top --count --readable --bom
                   --labels --sheet --label-size --output --batch --e96
                   --help -h --version -V'
        elif [[ " ${COMP_WORDS[*]:1:COMP_CWORD-1} " == *" --batch "* ]]; then
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
        fi
        ;;
    esac
    local IFS=$' \t\n' word i=0
    COMPREPLY=()
    for word in $(compgen -W "$words" -- "$cur"); do
        # x10E3(K) must reach the command line quoted.
        printf -v 'COMPREPLY[i++]' '%q' "$word"
    done
}
complete -F _zelcalc_cli zelcalc-cli
