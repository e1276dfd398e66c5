        .text @ 0
        tst r17
        tst r18
        add r16, r17
        ldi r23, 200
        ld r17, X+
x1:     jmp x1
        rjmp x1
        lds x1
nop:    jmp nop
        rjmp tst
