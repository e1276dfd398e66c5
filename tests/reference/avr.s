        .text
start:
        mov r24, r0
loop:
        dec r24
        brne loop
        rcall func
        rjmp next
back:
        breq start
        brid back
next:
        jmp start
        call func
        rjmp back
func:
        push r28
        pop r28
        ret
        .word 0x95ff
        .word 0xffff
        .word 0x940c
        .word 0x0000
        .word 0xc7ff
        .word 0xc800
        .word 0xf1f9
        .word 0xf201
        .word 0xf7ff
